#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <dirent.h>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "platform/events.h"
#include "platform/fault.h"
#include "platform/text.h"

namespace platform::files {

namespace {

// An output file's descriptor and the first failure of its writes, shared with the disk writer.
struct Sink {
  int fd = -1;
  std::atomic<int> failure{0};  // an errno; a file with one is never committed
  void Fail(int e) {
    int none = 0;
    if (e != 0) failure.compare_exchange_strong(none, e);
  }
  int Failure() const { return failure.load(); }
};

struct OpenFile {
  std::string path;
  bool forOutput = false;
  std::shared_ptr<Sink> out;  // output only
  std::string temporary;  // output goes here first and replaces `path` when closed
  long long written = 0;  // bytes written so far
  std::string pending;    // output not yet handed to the disk writer, written in large blocks
  bool unflushed = false; // bytes written since the last flush
  std::vector<std::unique_ptr<OpenFile>> companions;  // finished files put in place with this one
  std::shared_ptr<const std::string> decoded;  // input: the decoded text
  const std::string& Content() const { return *decoded; }
  std::size_t pos = 0;
};

std::map<int, std::unique_ptr<OpenFile>>& Table() {
  static std::map<int, std::unique_ptr<OpenFile>> table;
  return table;
}

// The open files by number again, for the writes: one look-up per piece would cost more than the piece.
std::array<OpenFile*, 512>& ByNumber() {
  static std::array<OpenFile*, 512> files{};
  return files;
}

void Register(int number, std::unique_ptr<OpenFile> f) {
  ByNumber()[number] = f.get();
  Table()[number] = std::move(f);
}

void Unregister(int number) {
  if (number >= 1 && number <= 511) ByNumber()[number] = nullptr;
}

OpenFile& Get(int number) {
  if (number >= 1 && number <= 511 && ByNumber()[number]) return *ByNumber()[number];
  auto it = Table().find(number);
  if (it == Table().end()) Raise(err::BadFileNameOrNumber, "File number " + std::to_string(number) + " is not open");
  return *it->second;
}

void CheckFree(int number) {
  if (number < 1 || number > 511) Raise(err::BadFileNameOrNumber, "Bad file number " + std::to_string(number));
  if (Table().count(number)) Raise(err::FileAlreadyOpen, "File number " + std::to_string(number) + " already open");
}

// Marks the files this layer makes, on file systems that keep such marks: a recovery after an
// abnormal end removes only marked leftovers there, never a user's file that happens to be named alike.
constexpr char kMadeHere[] = "user.marlix";
void MarkAsMadeHere(int fd) { ::fsetxattr(fd, kMadeHere, "1", 1, 0); }

// The folder part of a path, with its slash ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string LowerAscii(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

// Tests: the memory a read may take; negative: whatever the system gives.
long long& MemoryForReading() {
  static long long bytes = -1;
  return bytes;
}

[[noreturn]] void TooLargeToRead(const std::string& path) {
  Raise(err::OutOfMemory, "The file " + path + " is too large to be read");
}

std::string Slurp(const std::string& given) {
  const std::string path = ActualPath(given);
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RaiseFromErrno(EISDIR, path, "Cannot open");
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseFromErrno(errno, path, "Cannot open");
  std::string bytes;
  try {
    // Room for the whole file first, so that one too large for memory is refused before reading.
    // Reading takes the bytes and their decoded text beside them.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      if (MemoryForReading() >= 0 && 2 * static_cast<long long>(st.st_size) > MemoryForReading())
        throw std::bad_alloc();
      // Straight into place; a file that grows meanwhile goes on below.
      bytes.resize(static_cast<std::size_t>(st.st_size));
      // While the bytes are held, room for their text as well.
      ::operator delete(::operator new(static_cast<std::size_t>(st.st_size) + 1));
      std::size_t got = 0;
      while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
          int e = errno;
          ::close(fd);
          RaiseFromErrno(e, path, "Cannot read");
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
      }
      bytes.resize(got);
    }
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        int e = errno;
        ::close(fd);
        RaiseFromErrno(e, path, "Cannot read");
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    TooLargeToRead(path);
  }
  ::close(fd);
  return bytes;
}

// Bytes tests let through before writing fails as on a full disk; negative: no limit.
long long& SpaceLeft() {
  static long long left = -1;
  return left;
}

// Writes all of `s` or fails with the errno of the failure (a short write counts as one).
int WriteAll(int fd, std::string_view s) {
  while (!s.empty()) {
    const ssize_t n = ::write(fd, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    s.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// The same, where the tests may have filled the disk.
int WriteOut(int fd, std::string_view s) {
  std::size_t n = s.size();
  int simulated = 0;
  if (SpaceLeft() >= 0 && static_cast<long long>(n) > SpaceLeft()) {
    n = static_cast<std::size_t>(SpaceLeft());
    simulated = ENOSPC;
  }
  if (const int e = WriteAll(fd, s.substr(0, n)); e != 0) return e;
  if (SpaceLeft() >= 0) SpaceLeft() -= static_cast<long long>(n);
  return simulated;
}

// Work done on a thread of its own, in the order it was handed over; without a thread it is done
// at once in the caller's.
class Worker {
 public:
  explicit Worker(std::size_t ahead) : ahead_(ahead) {}
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Post(std::function<void()> job) {
    {
      std::unique_lock lock(mutex_);
      if (Started()) {
        done_.wait(lock, [&] { return jobs_.size() < ahead_; });
        jobs_.push_back(std::move(job));
        wake_.notify_one();
        return;
      }
    }
    job();
  }

  // The same, unless `ahead` jobs wait already (or there is no thread): false, and the job is not taken.
  bool PostIfRoom(std::function<void()>& job) {
    std::lock_guard lock(mutex_);
    if (!Started() || jobs_.size() >= ahead_) return false;
    jobs_.push_back(std::move(job));
    wake_.notify_one();
    return true;
  }

  // Until everything handed over is done.
  void Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return jobs_.empty(); });
  }

 private:
  // Called with the lock held.
  bool Started() {
    if (!tried_) {
      tried_ = true;
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::exception&) {
      }
    }
    return thread_.joinable();
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      std::function<void()>& job = jobs_.front();
      lock.unlock();
      job();
      lock.lock();
      jobs_.pop_front();
      done_.notify_all();
    }
  }

  const std::size_t ahead_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::function<void()>> jobs_;
  std::thread thread_;
  bool tried_ = false, stop_ = false;
};

// Output blocks go to the disk on a thread of their own, and the old files that new ones replaced
// are freed on another: the kernel's copying into its cache and the freeing of a large file cost
// as much as making the text, and the run need not wait for either. Whoever closes, flushes or
// discards a file waits for the writer first; a freed file has no name left to wait for.
Worker& Writer() {
  static Worker writer(4);  // a few blocks ahead at most, so the text waiting for the disk stays small
  return writer;
}
// Each job of the remover holds a descriptor: past this many the caller frees the file itself, so
// that replacing files fast never runs the process out of descriptors.
constexpr std::size_t kHeldForFreeing = 64;
Worker& Remover() {
  static Worker remover(kHeldForFreeing);
  return remover;
}

// Tests: while set, the remover frees nothing, as if each file took long to free.
std::mutex slowFreeingMutex;
std::condition_variable slowFreeingEnded;
bool slowFreeing = false;

void WaitWhileFreeingIsSlow() {
  std::unique_lock lock(slowFreeingMutex);
  slowFreeingEnded.wait(lock, [] { return !slowFreeing; });
}

constexpr std::size_t kBlock = 1 << 20;

// Emptied blocks, their room kept for the next ones.
std::mutex spareMutex;
std::vector<std::string> spareBlocks;

void WriteBlock(const std::shared_ptr<Sink>& sink, std::string& pending) {
  std::shared_ptr<std::string> block;
  try {
    block = std::make_shared<std::string>();
    block->swap(pending);
    {
      std::lock_guard lock(spareMutex);
      if (!spareBlocks.empty()) {
        pending.swap(spareBlocks.back());
        spareBlocks.pop_back();
      }
    }
    Writer().Post([sink, block] {
      // After a failure the file is thrown away: its later blocks need not be written.
      if (sink->Failure() == 0) sink->Fail(WriteAll(sink->fd, *block));
      block->clear();
      std::lock_guard lock(spareMutex);
      try {
        if (spareBlocks.size() < 8 && block->capacity() <= 2 * kBlock) spareBlocks.push_back(std::move(*block));
      } catch (const std::bad_alloc&) {
      }
    });
  } catch (const std::bad_alloc&) {
    // No memory to hand the block over: it is written here, after the blocks before it.
    Writer().Wait();
    std::string& text = block && !block->empty() ? *block : pending;
    if (sink->Failure() == 0) sink->Fail(WriteAll(sink->fd, text));
    text.clear();
  }
}

// Holds the file at `path` open, so that when a new file takes its name its bytes are freed only
// when the hold is let go, on the remover's thread; -1 when there is nothing to hold.
int Hold(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

void LetGoLater(int held) {
  if (held < 0) return;
  try {
    std::function<void()> job = [held] {
      WaitWhileFreeingIsSlow();
      ::close(held);
    };
    if (Remover().PostIfRoom(job)) return;
  } catch (const std::bad_alloc&) {
  }
  ::close(held);
}


// Hands the buffered output to the disk writer: 0, or the errno of the file's first failure so
// far. A disk the tests fill is written at once, so it refuses each piece as it comes.
int HandOver(OpenFile& f) {
  if (!f.pending.empty()) {
    if (SpaceLeft() >= 0) {
      Writer().Wait();
      f.out->Fail(WriteOut(f.out->fd, f.pending));
      f.pending.clear();
    } else {
      WriteBlock(f.out, f.pending);
      try {
        if (f.pending.capacity() < kBlock) f.pending.reserve(kBlock + 4096);
      } catch (const std::bad_alloc&) {  // the buffer grows as it is filled
      }
    }
  }
  return f.out->Failure();
}

// Everything handed over is written: 0, or the errno of the file's first failure.
int WrittenOut(OpenFile& f) {
  HandOver(f);
  Writer().Wait();
  return f.out->Failure();
}

void Put(OpenFile& f, std::string_view s) {
  if (!f.forOutput) Raise(err::BadFileMode, "File " + f.path + " is open for input");
  if (const int e = f.out->Failure(); e != 0) RaiseFromErrno(e, f.path, "Cannot write");
  if (s.empty()) return;
  // A piece that would make the buffer outgrow its room goes after the buffer, as a block of its
  // own when it is that large.
  if (f.pending.size() + s.size() > f.pending.capacity() && !f.pending.empty())
    if (int e = HandOver(f); e != 0) RaiseFromErrno(e, f.path, "Cannot write");
  try {
    f.pending.append(s);
  } catch (const std::bad_alloc&) {
    f.out->Fail(ENOMEM);  // a piece not taken: the file is not finished
    throw;
  }
  if (f.pending.size() >= kBlock || SpaceLeft() >= 0)
    if (int e = HandOver(f); e != 0) RaiseFromErrno(e, f.path, "Cannot write");
  f.written += static_cast<long long>(s.size());
  f.unflushed = true;
}

}  // namespace

std::string ActualPath(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) == 0) return path;
  std::string::size_type slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string wanted = LowerAscii(slash == std::string::npos ? path : path.substr(slash + 1));
  DIR* d = ::opendir(folder.c_str());
  if (!d) return path;
  std::string found;
  int matches = 0;
  while (dirent* e = ::readdir(d)) {
    if (LowerAscii(e->d_name) == wanted) {
      found = e->d_name;
      ++matches;
    }
  }
  ::closedir(d);
  // Two names that differ only in case: neither is taken for the other.
  if (matches != 1) return path;
  return slash == std::string::npos ? found : path.substr(0, slash + 1) + found;
}

int FreeFile() {
  int n = 1;
  while (Table().count(n)) ++n;
  if (n > 511) Raise(err::TooManyFiles, "Too many files");
  return n;
}

namespace {

// The text last decoded while a KeepsInputDecoded lives, and what its file was then.
struct DecodedFile {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  std::shared_ptr<const std::string> text;
};
int keepers = 0;
DecodedFile lastDecoded;

bool SameFile(const DecodedFile& d, const std::string& path, const struct stat& st) {
  return d.text && d.path == path && d.device == st.st_dev && d.inode == st.st_ino && d.size == st.st_size &&
         d.modified.tv_sec == st.st_mtim.tv_sec && d.modified.tv_nsec == st.st_mtim.tv_nsec;
}

}  // namespace

KeepsInputDecoded::KeepsInputDecoded() { ++keepers; }
KeepsInputDecoded::~KeepsInputDecoded() {
  if (--keepers == 0) lastDecoded = DecodedFile();
}

void OpenForInput(int number, const std::string& path) {
  CheckFree(number);
  auto f = std::make_unique<OpenFile>();
  f->path = path;
  struct stat st{};
  const bool known = keepers > 0 && ::stat(ActualPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (known && SameFile(lastDecoded, path, st)) {
    f->decoded = lastDecoded.text;
  } else {
    try {
      std::string text = text::DecodeFileBytes(Slurp(path));
      if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
      f->decoded = std::make_shared<const std::string>(std::move(text));
    } catch (const std::bad_alloc&) {
      TooLargeToRead(path);
    }
    if (known) lastDecoded = {path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, f->decoded};
  }
  Register(number, std::move(f));
}

// Output is written beside its file under a temporary name and takes the file's place only when
// closed, so a failed write (a full disk) never leaves the user's file half-written or empty.
// A file that exists but may not be written is refused as before.
static int CreateBeside(const std::string& given, std::string& temporary) {
  const std::string path = ActualPath(given);
  if (FolderExists(path)) RaiseFromErrno(EISDIR, path, "Cannot create");
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) RaiseFromErrno(errno, path, "Cannot create");
  std::string::size_type slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  int fd = -1;
  for (;;) {
    temporary = folder + "." + name + ".XXXXXX";
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) RaiseFromErrno(errno, path, "Cannot create");
    // The lock marks the temporary as being written, so that no recovery removes it. One that a
    // recovery took for a leftover in the moment before the lock is made anew.
    const bool takenByRecovery = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat mine{};
    if (!takenByRecovery && (::fstat(fd, &mine) != 0 || mine.st_nlink > 0)) break;
    ::close(fd);
  }
  MarkAsMadeHere(fd);
  // A file that is replaced keeps its permissions; a new one gets the usual ones.
  struct stat old{};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  return fd;
}

// Closes the temporary and puts it in the file's place; on any failure, an earlier failed write
// included, the temporary goes and the file stays as it was.
static void CommitBeside(int fd, const std::string& temporary, const std::string& path, int failure = 0) {
  int e = failure;
  if (::close(fd) != 0 && e == 0) e = errno;
  const int held = e == 0 ? Hold(path) : -1;
  if (e == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) e = errno;
  LetGoLater(held);
  if (e != 0) {
    ::unlink(temporary.c_str());
    RaiseFromErrno(e, path, "Cannot write");
  }
}

// Closes the temporary and removes it: the file stays as it was. Never fails.
static void DiscardBeside(int fd, const std::string& temporary) noexcept {
  ::close(fd);
  ::unlink(temporary.c_str());
}

void OpenForOutput(int number, const std::string& path) {
  CheckFree(number);
  auto f = std::make_unique<OpenFile>();
  f->out = std::make_shared<Sink>();
  f->out->fd = CreateBeside(path, f->temporary);
  f->path = ActualPath(path);
  f->forOutput = true;
  f->pending.reserve(kBlock + 4096);
  Register(number, std::move(f));
}

bool IsOpen(int number) { return Table().count(number) != 0; }
std::string PathOf(int number) { return Get(number).path; }

namespace {
thread_local CapturesOutput* capturing = nullptr;
}

CapturesOutput::CapturesOutput() : outer_(capturing) { capturing = this; }
CapturesOutput::~CapturesOutput() { capturing = outer_; }

std::string& CapturesOutput::To(int number) {
  for (auto& [n, text] : texts_)
    if (n == number) return text;
  return texts_.emplace_back(number, std::string()).second;
}

std::string CapturesOutput::Take(int number) { return std::move(To(number)); }

void Write(int number, std::string_view piece) {
  if (capturing) {
    capturing->To(number).append(piece);
    return;
  }
  Put(Get(number), piece);
}

void WriteLine(int number, std::string_view line) {
  if (capturing) {
    capturing->To(number).append(line).append("\r\n");
    return;
  }
  OpenFile& f = Get(number);
  Put(f, line);
  Put(f, "\r\n");
}

bool Eof(int number) {
  OpenFile& f = Get(number);
  if (f.forOutput) Raise(err::BadFileMode, "File " + f.path + " is open for output");
  return f.pos >= f.Content().size();
}

std::string_view LineView(int number) {
  OpenFile& f = Get(number);
  if (Eof(number)) Raise(err::InputPastEndOfFile, "Input past end of file " + f.path);
  const std::string& c = f.Content();
  const char* const start = c.data();
  const char* const stop = start + c.size();
  const char* p = start + f.pos;
  while (p < stop && *p != '\n' && *p != '\r') ++p;
  const std::size_t end = static_cast<std::size_t>(p - start);
  const std::string_view line(start + f.pos, end - f.pos);
  f.pos = end;
  if (f.pos < c.size() && c[f.pos] == '\r') ++f.pos;
  if (f.pos < c.size() && c[f.pos] == '\n' && (f.pos == end || c[end] == '\r')) ++f.pos;
  return line;
}

std::string LineInput(int number) { return std::string(LineView(number)); }

std::string InputItem(int number) {
  OpenFile& f = Get(number);
  if (Eof(number)) Raise(err::InputPastEndOfFile, "Input past end of file " + f.path);
  const std::string& c = f.Content();
  auto atLineEnd = [&](std::size_t p) { return p >= c.size() || c[p] == '\r' || c[p] == '\n'; };
  auto skipDelimiter = [&]() {
    if (f.pos < c.size() && c[f.pos] == ',') { ++f.pos; return; }
    if (f.pos < c.size() && c[f.pos] == '\r') ++f.pos;
    if (f.pos < c.size() && c[f.pos] == '\n') ++f.pos;
  };
  while (f.pos < c.size() && (c[f.pos] == ' ' || c[f.pos] == '\t')) ++f.pos;
  std::string item;
  if (f.pos < c.size() && c[f.pos] == '"') {
    std::size_t close = c.find('"', f.pos + 1);
    std::size_t lineEnd = c.find_first_of("\r\n", f.pos + 1);
    if (close == std::string::npos || (lineEnd != std::string::npos && lineEnd < close)) close = lineEnd == std::string::npos ? c.size() : lineEnd;
    item = c.substr(f.pos + 1, close - f.pos - 1);
    f.pos = close < c.size() && c[close] == '"' ? close + 1 : close;
    while (f.pos < c.size() && (c[f.pos] == ' ' || c[f.pos] == '\t')) ++f.pos;
    if (!atLineEnd(f.pos) && c[f.pos] != ',') {
      // Text after the closing quote runs on to the next delimiter and is dropped.
      while (!atLineEnd(f.pos) && c[f.pos] != ',') ++f.pos;
    }
    skipDelimiter();
    return item;
  }
  std::size_t start = f.pos;
  while (!atLineEnd(f.pos) && c[f.pos] != ',') ++f.pos;
  item = c.substr(start, f.pos - start);
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  skipDelimiter();
  return item;
}

long long BytesWritten(int number) { return Get(number).written; }
std::string CurrentVersion(const std::string& path) {
  const std::string actual = ActualPath(path);
  for (auto& [number, f] : Table())
    if (f->out && f->path == actual) {
      if (int e = WrittenOut(*f); e != 0) RaiseFromErrno(e, f->path, "Cannot write");
      return f->temporary;
    }
  // Finished already, waiting to be put in place with its partner.
  for (auto& [number, f] : Table())
    for (const auto& c : f->companions)
      if (c->path == actual) return c->temporary;
  return path;
}

void Flush(int number) {
  OpenFile& f = Get(number);
  if (!f.forOutput) return;
  WrittenOut(f);
  if (SpaceLeft() == 0 && f.unflushed) f.out->Fail(ENOSPC);
  f.unflushed = false;
  if (const int e = f.out->Failure(); e != 0) RaiseFromErrno(e, f.path, "Cannot write");
}

void Close(int number) {
  auto it = Table().find(number);
  if (it == Table().end()) return;
  if (!it->second->companions.empty()) return CloseTogether({number});
  std::unique_ptr<OpenFile> f = std::move(it->second);
  Table().erase(it);
  Unregister(number);
  if (!f->out) return;
  WrittenOut(*f);
  // A full disk also refuses the last bytes a file holds in its buffer.
  if (SpaceLeft() == 0 && f->unflushed) f->out->Fail(ENOSPC);
  CommitBeside(f->out->fd, f->temporary, f->path, f->out->Failure());
}

void Close(std::initializer_list<int> numbers) {
  for (int n : numbers) Close(n);
}

namespace {

// Tests: the next group close ends the program after this many of its renames; negative: never.
int endAfterRenames = -1;

// A name in a record: bare when the file is in the record's folder.
std::string RecordedName(const std::string& path, const std::string& folder) {
  return FolderOf(path) == folder ? path.substr(folder.size()) : path;
}

// Writes the record of a group about to be put in place, beside its first file: one line
// "temporary TAB file" per member, then "end". Held locked while the group is put in place; -1 when
// it could not be written (the group then goes on as before, without a way to be finished later).
int WriteRecord(const std::vector<std::pair<std::string, std::string>>& members, std::string& path) {
  try {
    path = members.front().first + ".group";
    const std::string folder = FolderOf(path);
    std::string text;
    for (const auto& [temporary, file] : members) {
      if ((temporary + file).find_first_of("\t\n") != std::string::npos) return -1;
      text += RecordedName(temporary, folder) + "\t" + RecordedName(file, folder) + "\n";
    }
    text += "end\n";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    ::flock(fd, LOCK_EX | LOCK_NB);
    MarkAsMadeHere(fd);
    if (WriteAll(fd, text) == 0 && ::fdatasync(fd) == 0) return fd;
    ::unlink(path.c_str());
    ::close(fd);
  } catch (const std::bad_alloc&) {
  }
  return -1;
}

}  // namespace

void CloseTogether(const std::vector<int>& numbers) {
  struct Pending {
    std::unique_ptr<OpenFile> file;
    std::string kept;  // a second name of the file it replaces, to put back if a later one fails
    int held = -1;     // the file it replaces, held open
    bool replaces = false;
    bool committed = false;
  };
  std::vector<Pending> group;
  std::size_t members = 0;
  for (int n : numbers)
    if (auto it = Table().find(n); it != Table().end() && it->second->out) members += 1 + it->second->companions.size();
  group.reserve(members);  // so that no file is taken out of the table and then lost
  for (int n : numbers) {
    auto it = Table().find(n);
    if (it == Table().end() || !it->second->out) {
      Close(n);
      continue;
    }
    std::unique_ptr<OpenFile> f = std::move(it->second);
    Table().erase(it);
    Unregister(n);
    std::vector<std::unique_ptr<OpenFile>> companions = std::move(f->companions);
    group.emplace_back().file = std::move(f);
    for (auto& c : companions) group.emplace_back().file = std::move(c);
  }
  int record = -1;
  std::string recordPath;
  auto giveUp = [&](int e, const std::string& path) {
    for (Pending& p : group) {
      if (p.committed) {
        if (!p.kept.empty()) ::rename(p.kept.c_str(), p.file->path.c_str());
        else if (!p.replaces) ::unlink(p.file->path.c_str());
      } else {
        ::unlink(p.file->temporary.c_str());
        if (!p.kept.empty()) ::unlink(p.kept.c_str());
      }
      if (p.file->out->fd >= 0) ::close(p.file->out->fd);
      p.file->out->fd = -1;
      if (p.held >= 0) ::close(p.held);
    }
    if (record >= 0) {
      ::unlink(recordPath.c_str());
      ::close(record);
    }
    RaiseFromErrno(e, path, "Cannot write");
  };
  // Every byte on the disk first: after that, an end of the program while the files are put in
  // place can be finished by the next start.
  for (Pending& p : group) HandOver(*p.file);
  Writer().Wait();
  for (Pending& p : group) {
    OpenFile& f = *p.file;
    if (SpaceLeft() == 0 && f.unflushed) f.out->Fail(ENOSPC);
    if (const int e = f.out->Failure(); e != 0) giveUp(e, f.path);
  }
  for (Pending& p : group)
    if (::fdatasync(p.file->out->fd) != 0 && errno != EINVAL) giveUp(errno, p.file->path);
  // The old files keep a second name until all the new ones are in place. A file that cannot take
  // one (a file system without links) is replaced first, while nothing is lost by a failure.
  for (Pending& p : group) {
    struct stat st{};
    if (::lstat(p.file->path.c_str(), &st) != 0) continue;
    p.replaces = true;
    p.held = Hold(p.file->path);
    // Locked, so that no recovery takes the second name for a leftover while the group is put in place.
    if (p.held >= 0) ::flock(p.held, LOCK_EX | LOCK_NB);
    try {
      std::string kept = p.file->temporary + ".old";
      if (::link(p.file->path.c_str(), kept.c_str()) == 0) p.kept = std::move(kept);
    } catch (const std::bad_alloc&) {  // without memory for the name: as without links
    }
  }
  // In their order otherwise; without a buffer, which might not be had now.
  for (std::size_t i = 0, first = 0; i < group.size(); ++i)
    if (group[i].kept.empty()) {
      std::rotate(group.begin() + first, group.begin() + i, group.begin() + i + 1);
      ++first;
    }
  if (group.size() > 1) {
    try {
      std::vector<std::pair<std::string, std::string>> names;
      for (const Pending& p : group) names.emplace_back(p.file->temporary, p.file->path);
      record = WriteRecord(names, recordPath);
    } catch (const std::bad_alloc&) {
    }
  }
  for (std::size_t done = 0; done <= group.size(); ++done) {
    if (endAfterRenames >= 0 && static_cast<std::size_t>(endAfterRenames) <= done) {
      // As if the program were killed here: nothing more is renamed, removed or let go in order.
      endAfterRenames = -1;
      for (Pending& p : group) {
        if (p.file->out->fd >= 0) ::close(p.file->out->fd);
        if (p.held >= 0) ::close(p.held);
      }
      if (record >= 0) ::close(record);
      platform::EndAtOnce();
    }
    if (done == group.size()) break;
    Pending& p = group[done];
    if (std::rename(p.file->temporary.c_str(), p.file->path.c_str()) != 0) giveUp(errno, p.file->path);
    p.committed = true;
  }
  for (Pending& p : group)
    if (!p.kept.empty()) ::unlink(p.kept.c_str());
  if (record >= 0) {
    ::unlink(recordPath.c_str());
    ::close(record);
  }
  // The data are on the disk already: closing can fail no more.
  for (Pending& p : group) {
    ::close(p.file->out->fd);
    p.file->out->fd = -1;
    LetGoLater(p.held);
  }
}

void CloseWith(int number, int partner) {
  auto it = Table().find(number);
  if (it == Table().end()) return;
  auto with = Table().find(partner);
  if (number == partner || with == Table().end() || !with->second->out || !it->second->out) return Close(number);
  Flush(number);
  // The file's own companions go with it.
  std::vector<std::unique_ptr<OpenFile>>& companions = with->second->companions;
  companions.reserve(companions.size() + 1 + it->second->companions.size());
  std::unique_ptr<OpenFile> f = std::move(it->second);
  Table().erase(it);
  Unregister(number);
  for (auto& c : f->companions) companions.push_back(std::move(c));
  f->companions.clear();
  companions.push_back(std::move(f));
}

int PartnerOf(const std::string& path) {
  const std::string actual = ActualPath(path);
  for (auto& [number, f] : Table())
    for (const auto& c : f->companions)
      if (c->path == actual) return number;
  return 0;
}

void SimulateEndInGroupClose(int renames) { endAfterRenames = renames; }

void SimulateSlowFreeing(bool slow) {
  {
    std::lock_guard lock(slowFreeingMutex);
    slowFreeing = slow;
  }
  slowFreeingEnded.notify_all();
}

namespace {

// What this layer names its own files beside a file "name": ".name.XXXXXX" (the temporary, with
// mkostemp's six letters and digits), and that followed by ".old" (the replaced file's second name)
// or ".group" (the record of a group). Every file a run writes has a suffix, so a "name" without one
// (".notes.backup") is the user's.
enum class Leftover { None, Temporary, SecondName, Record };

Leftover KindOf(std::string_view name) {
  Leftover kind = Leftover::Temporary;
  if (name.ends_with(".old")) {
    kind = Leftover::SecondName;
    name.remove_suffix(4);
  } else if (name.ends_with(".group")) {
    kind = Leftover::Record;
    name.remove_suffix(6);
  }
  if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return Leftover::None;
  const std::string_view file = name.substr(1, name.size() - 8);
  const std::string_view::size_type dot = file.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == file.size()) return Leftover::None;
  for (char c : name.substr(name.size() - 6))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return Leftover::None;
  return kind;
}

// True for a file this layer made, or one on a file system that keeps no marks (its name must do).
bool MadeHere(int fd) {
  char mark = 0;
  if (::fgetxattr(fd, kMadeHere, &mark, 1) >= 0) return true;
  return errno == ENOTSUP || errno == ERANGE;
}

// Opens a file of this layer's that no live process holds (its lock can be taken): the lock is
// kept until it is closed. -1 for a file being written, a link, one of another user's, or one
// this layer did not make.
int TakeLeftover(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || !MadeHere(fd) ||
      ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Removes `path` when it is still the file `fd` holds.
void RemoveHeld(int fd, const std::string& path) {
  struct stat held{}, named{};
  if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
      held.st_ino == named.st_ino)
    ::unlink(path.c_str());
}

// Finishes the group of a record that no live process holds: its files were all on the disk before
// the first was put in place, so the rest are put in place too. A record cut short was written
// before any was put in place, and a group one of whose files was replaced later still has been
// overtaken: their files are left to go as leftovers, and the old ones stay.
void FinishGroup(const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  const int fd = TakeLeftover(path);
  if (fd < 0) return;
  std::string text;
  char buf[4096];
  for (ssize_t n; text.size() < (1 << 20) && (n = ::read(fd, buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<std::size_t>(n));
  struct stat recorded{};
  ::fstat(fd, &recorded);
  std::vector<std::pair<std::string, std::string>> members;
  bool complete = false;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    if (line == "end") {
      complete = true;
      break;
    }
    const std::string::size_type tab = line.find('\t');
    if (tab == std::string::npos) break;
    auto resolve = [&](std::string n) { return n.find('/') == std::string::npos ? folder + n : n; };
    members.emplace_back(resolve(line.substr(0, tab)), resolve(line.substr(tab + 1)));
  }
  for (const auto& [temporary, file] : members) {
    struct stat now{};
    if (::stat(file.c_str(), &now) == 0 &&
        (now.st_mtim.tv_sec > recorded.st_mtim.tv_sec ||
         (now.st_mtim.tv_sec == recorded.st_mtim.tv_sec && now.st_mtim.tv_nsec > recorded.st_mtim.tv_nsec)))
      complete = false;
  }
  if (complete)
    for (const auto& [temporary, file] : members) {
      const int member = TakeLeftover(temporary);
      if (member < 0) continue;
      ::rename(temporary.c_str(), file.c_str());
      ::close(member);
    }
  RemoveHeld(fd, path);
  ::close(fd);
}

}  // namespace

void RecoverFolder(const std::string& given) noexcept {
  try {
    if (given.empty()) return;
    const std::string folder = given.back() == '/' ? given : given + "/";
    // A run of this process writing there has recovered the folder before it began.
    for (auto& [number, f] : Table())
      if (f->out && FolderOf(f->path) == folder) return;
    std::vector<std::string> records, leftovers;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
      const Leftover kind = KindOf(e->d_name);
      if (kind == Leftover::Record) records.emplace_back(e->d_name);
      else if (kind != Leftover::None) leftovers.emplace_back(e->d_name);
    }
    ::closedir(d);
    for (const std::string& name : records) FinishGroup(folder, name);
    for (const std::string& name : leftovers) {
      const std::string path = folder + name;
      const int fd = TakeLeftover(path);
      if (fd < 0) continue;
      RemoveHeld(fd, path);
      ::close(fd);
    }
  } catch (const std::exception&) {  // what could not be recovered stays for the next time
  }
}

void Discard(int number) noexcept {
  auto it = Table().find(number);
  if (it == Table().end()) return;
  std::unique_ptr<OpenFile> f = std::move(it->second);
  Table().erase(it);
  Unregister(number);
  if (!f->out) return;
  Writer().Wait();
  DiscardBeside(f->out->fd, f->temporary);
  for (const auto& c : f->companions) DiscardBeside(c->out->fd, c->temporary);
}

void CloseAll() noexcept {
  while (!Table().empty()) Discard(Table().begin()->first);
}

void SimulateFullDisk(long long bytesLeft) {
  // What was written before the disk filled up had room.
  SpaceLeft() = -1;
  for (auto& [number, f] : Table())
    if (f->out) HandOver(*f);
  Writer().Wait();
  SpaceLeft() = bytesLeft;
}
void SimulateMemoryForReading(long long bytes) { MemoryForReading() = bytes; }

void ClosesFile::Close() {
  if (number > 0) files::Close(number);
  number = 0;
}

ClosesFile::~ClosesFile() {
  if (number > 0) Discard(number);
}

bool FileExists(const std::string& path) {
  struct stat st{};
  return ::stat(ActualPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long FileLength(const std::string& path) {
  struct stat st{};
  if (::stat(ActualPath(path).c_str(), &st) != 0) RaiseFromErrno(errno, path, "Cannot find");
  return static_cast<long long>(st.st_size);
}

void MakeFolder(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (::mkdir(p.c_str(), 0777) != 0) RaiseFromErrno(errno, p, "Cannot make folder");
}

void CopyFile(const std::string& from, const std::string& to) {
  std::string bytes = Slurp(from);
  WriteAllBytes(to, bytes);
}

void DeleteFile(const std::string& given) {
  const std::string path = ActualPath(given);
  if (FolderExists(path)) RaiseFromErrno(EISDIR, path, "Cannot delete");
  if (::unlink(path.c_str()) != 0) RaiseFromErrno(errno, path, "Cannot delete");
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return names;
  auto lower = [](std::string s) {
    for (char& ch : s) if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
  };
  std::string want = lower(suffix);
  std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.empty() || name[0] == '.') continue;  // hidden: includes files being written
    if (!FileExists(base + name)) continue;
    std::string l = lower(name);
    if (want.empty() || (l.size() >= want.size() && l.compare(l.size() - want.size(), want.size(), want) == 0))
      names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAllBytes(const std::string& path) { return Slurp(path); }

void WriteAllBytes(const std::string& path, std::string_view bytes) {
  std::string temporary;
  const int fd = CreateBeside(path, temporary);
  const std::string actual = ActualPath(path);
  CommitBeside(fd, temporary, actual, WriteOut(fd, bytes));
}

}  // namespace platform::files
