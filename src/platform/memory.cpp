#include "platform/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace platform::memory {

namespace {

constexpr long long kUnknown = std::numeric_limits<long long>::max();

long long Positive(long long x) { return std::max(0LL, x); }

// The first number of a file such as memory.max; unknown when missing or unlimited ("max", or a
// number near the largest).
long long NumberIn(const std::string& path) {
  std::ifstream in(path);
  long long value = 0;
  if (!(in >> value) || value >= (1LL << 60)) return kUnknown;
  return value;
}

// The value of a key in a file of lines "key value" (memory.stat, /proc/meminfo), 0 when missing.
long long StatIn(const std::string& path, const std::string& key) {
  std::ifstream in(path);
  std::string line, name;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    long long value = 0;
    if (fields >> name >> value && name == key) return value;
  }
  return 0;
}

// The names a cgroup version gives the limit, the use and the page cache that the kernel can take back.
struct Hierarchy {
  const char* mount;
  const char* prefix;  // of the process's line in /proc/self/cgroup
  const char* limit;
  const char* usage;
  const char* reclaimable;
};
constexpr Hierarchy kHierarchies[] = {
    {"/sys/fs/cgroup", "0::", "memory.max", "memory.current", "inactive_file"},
    {"/sys/fs/cgroup/memory", "memory:", "memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"},
};

// The process's group below the mount, from its line of /proc/self/cgroup ("4:memory:/path").
std::string OwnGroup(const std::string& prefix) {
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.find(prefix);
    if (at != std::string::npos && (at == 0 || line[at - 1] == ':')) return line.substr(at + prefix.size());
  }
  return "";
}

// The least room that the process's group and the groups above it leave, up to the mount (which is
// the group itself when the mount is private to a container).
long long CgroupRoom() {
  long long room = kUnknown;
  for (const Hierarchy& h : kHierarchies) {
    std::string group = h.mount + OwnGroup(h.prefix);
    while (!group.empty() && group.back() == '/') group.pop_back();
    for (;;) {
      const long long limit = NumberIn(group + "/" + h.limit);
      if (limit != kUnknown) {
        const long long usage = NumberIn(group + "/" + h.usage);
        const long long used = usage == kUnknown ? 0 : usage - StatIn(group + "/memory.stat", h.reclaimable);
        room = std::min(room, Positive(limit - used));
      }
      if (group.size() <= std::string(h.mount).size()) break;
      group.erase(group.rfind('/'));
    }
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
  // What the machine can give without swapping, the other programs' memory and the page cache
  // that can be taken back counted.
  const long long availableKB = StatIn("/proc/meminfo", "MemAvailable:");
  if (availableKB > 0) room = std::min(room, availableKB * 1024);
  struct rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    room = std::min(room, Positive(static_cast<long long>(limit.rlim_cur) - size * page));
  if (::getrlimit(RLIMIT_DATA, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    room = std::min(room, Positive(static_cast<long long>(limit.rlim_cur) - data * page));
  return std::min(room, CgroupRoom());
}

}  // namespace platform::memory
