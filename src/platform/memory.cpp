#include "platform/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace platform::memory {

namespace {

constexpr long long kUnknown = std::numeric_limits<long long>::max();

long long Positive(long long x) { return std::max(0LL, x); }

// The first number of a file such as memory.max ("max" or missing: unknown).
long long NumberIn(const std::string& path) {
  std::ifstream in(path);
  long long value = 0;
  if (!(in >> value)) return kUnknown;
  return value;
}

// The process's own cgroup (v2), from the line "0::/path" of /proc/self/cgroup.
std::string OwnCgroup() {
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("0::", 0) == 0) return "/sys/fs/cgroup" + line.substr(3);
  return "";
}

long long CgroupRoom() {
  const std::string group = OwnCgroup();
  if (group.empty()) return kUnknown;
  long long room = kUnknown;
  // A limit higher up the tree binds as well.
  for (std::string g = group; g.size() >= std::string("/sys/fs/cgroup").size(); g = g.substr(0, g.rfind('/'))) {
    const long long max = NumberIn(g + "/memory.max");
    if (max != kUnknown) {
      const long long current = NumberIn(g + "/memory.current");
      room = std::min(room, Positive(max - (current == kUnknown ? 0 : current)));
    }
    if (g == "/sys/fs/cgroup") break;
  }
  return room;
}

}  // namespace

long long Room() {
  const long long page = ::sysconf(_SC_PAGESIZE) > 0 ? ::sysconf(_SC_PAGESIZE) : 4096;
  // Pages of the process now: total size, resident, and data with stack.
  long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
  {
    std::ifstream statm("/proc/self/statm");
    statm >> size >> resident >> shared >> text >> lib >> data;
  }
  long long room = kUnknown;
  const long long physical = ::sysconf(_SC_PHYS_PAGES);
  if (physical > 0) room = std::min(room, Positive((physical - resident) * page));
  struct rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    room = std::min(room, Positive(static_cast<long long>(limit.rlim_cur) - size * page));
  if (::getrlimit(RLIMIT_DATA, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    room = std::min(room, Positive(static_cast<long long>(limit.rlim_cur) - data * page));
  return std::min(room, CgroupRoom());
}

}  // namespace platform::memory
