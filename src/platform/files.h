// Files by number, as the program's procedures use them, and the file-system calls beside them.
// Output lines end in CR LF; input accepts CR LF, LF and CR. Faults carry the errno table's numbers.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::files {

// The lowest file number not in use (from 1).
int FreeFile();
// Opens for reading: the whole file is read and decoded now (UTF-8, else Windows-1252). A file
// too large for memory is fault 7, before it is read.
void OpenForInput(int number, const std::string& path);
// While one of these lives, a file opened for input again, unchanged since it was last opened, is
// not read and decoded again: the readers of one input file open it more than once.
class KeepsInputDecoded {
 public:
  KeepsInputDecoded();
  ~KeepsInputDecoded();
  KeepsInputDecoded(const KeepsInputDecoded&) = delete;
  KeepsInputDecoded& operator=(const KeepsInputDecoded&) = delete;
};
// Opens for writing; an existing file is replaced when the new one is closed.
void OpenForOutput(int number, const std::string& path);
bool IsOpen(int number);
std::string PathOf(int number);

// Writing: a piece without a line end, or a line followed by CR LF.
void Write(int number, std::string_view piece);
void WriteLine(int number, std::string_view line = {});

// Output made on another thread, to be written in order later by the thread that owns the files:
// while one of these lives, its thread's Write and WriteLine go into it instead of into the files
// they name (nothing else of this layer may be used there).
class CapturesOutput {
 public:
  CapturesOutput();
  ~CapturesOutput();
  CapturesOutput(const CapturesOutput&) = delete;
  CapturesOutput& operator=(const CapturesOutput&) = delete;
  // What was written to `number`, taken out.
  std::string Take(int number);

 private:
  friend void Write(int, std::string_view);
  friend void WriteLine(int, std::string_view);
  std::string& To(int number);
  std::vector<std::pair<int, std::string>> texts_;
  CapturesOutput* outer_;
};

// Reading: true at the end of the file.
bool Eof(int number);
// The next line without its line end; fault 62 past the end.
std::string LineInput(int number);
// The same line seen in place, valid while the file stays open.
std::string_view LineView(int number);
// The next item of a comma-separated line: an item ends at a comma or a line end, a quoted item
// at its closing quote; blanks around an unquoted item are dropped. Fault 62 past the end.
std::string InputItem(int number);

// Bytes written into an output file so far.
long long BytesWritten(int number);
// Pushes what has been written to the disk; a failure there fails the file as a failed write
// does. Files that must be replaced together are all flushed before the first is closed.
void Flush(int number);

// Closing an output file puts it in the place of the file it replaces. A file one of whose
// writes failed is never put there: its temporary is removed, the old file stays, and Close
// raises that failure again.
// The file a reader finds at `path` now: for a file that this process still writes, its text so
// far (written out to the temporary that will replace it when it is closed); else `path` itself.
std::string CurrentVersion(const std::string& path);

void Close(int number);
void Close(std::initializer_list<int> numbers);
// Closes output files that replace the previous ones together: all are put in place, or, when one
// cannot be finished or put in place, none is, every old file stays and the failure is raised.
void CloseTogether(const std::vector<int>& numbers);
// Finishes writing `number` now and puts it in place when the output file `partner` is (with its
// group, when closed together), or throws it away when `partner` is discarded: a side file that must
// go with a run's results or not at all. Without such a partner it is closed at once.
void CloseWith(int number, int partner);
// The open file that the file at `path` was handed to with CloseWith, 0 when none.
int PartnerOf(const std::string& path);
// Puts a results folder in order after a process that wrote there ended abnormally: a group whose
// files were being put in place is finished, and the temporaries this layer left there are removed.
// Files being written by a live process (this one or another) and files this layer did not name
// stay. Never fails.
void RecoverFolder(const std::string& folder) noexcept;
// Closes a file without finishing it: output that was not finished is thrown away and the old
// file stays as it was. Never fails; for cleanup paths and abnormal ends.
void Discard(int number) noexcept;
// Discards every file this process has open (used only at the end of the program, where any
// file still open was not finished).
void CloseAll() noexcept;
// Holds a file number and discards that file when the scope ends while it is still open (a fault
// or an early return left it unfinished). Close() closes it in order.
struct ClosesFile {
  int number = 0;
  void Close();
  ~ClosesFile();
};

// File names are matched without regard to case, as users of other systems expect: where no file
// has the exact name, the one file of the folder whose name differs only in case is used.
std::string ActualPath(const std::string& path);

// File-system calls (each through ActualPath).
bool FileExists(const std::string& path);    // a regular file
bool FolderExists(const std::string& path);  // a directory
long long FileLength(const std::string& path);  // fault 53 when missing
void MakeFolder(const std::string& path);    // fault 75 when it exists already
void CopyFile(const std::string& from, const std::string& to);  // replaces `to`
void DeleteFile(const std::string& path);    // fault 53 when missing
// Plain file names (no folder, hidden ones left out) in a folder whose names end in `suffix`
// (case-insensitive); sorted.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix = "");
// Tests: after this many more bytes every write fails as on a full disk; negative: no limit.
void SimulateFullDisk(long long bytesLeft);
// Tests: the next CloseTogether ends the program at once after this many of its renames, as if the
// process were killed there (0: before the first); negative: never.
void SimulateEndInGroupClose(int renames);
// Tests: while true, the files that new ones replaced are freed only when the thread that frees them
// has room to take them, as when freeing is slow.
void SimulateSlowFreeing(bool slow);
// Tests: reading a file whose bytes and decoded text take more than this fails as out of memory;
// negative: no limit.
void SimulateMemoryForReading(long long bytes);

// Whole-file helpers for tests and small side files: bytes as they are on disk.
std::string ReadAllBytes(const std::string& path);
void WriteAllBytes(const std::string& path, std::string_view bytes);

}  // namespace platform::files
