#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <csignal>
#include <cstdlib>
#include <new>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "core/vbstring.h"
#include "platform/array.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/parallel.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/abnormal_end.h"
#include "support/fixture.h"

namespace files = platform::files;
using testing_support::MarlixTest;

// Tests: while a NoMemory lives, every allocation of its thread fails as when memory runs out.
namespace {
// One flag a thread, so the other threads of the program go on allocating while the thread under
// test cannot.
thread_local bool noMemory = false;
// Not made for nesting: the end of an inner one turns allocation on again although the outer one
// still lives.
struct NoMemory {
  NoMemory() { noMemory = true; }
  ~NoMemory() { noMemory = false; }
};
}  // namespace
// A request for 0 bytes asks malloc for 1, because malloc(0) may return null, which would look
// like running out of memory. The flag is tested first, so a refused request never reaches malloc.
void* operator new(std::size_t n) {
  if (noMemory) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both forms must use free, since the memory comes from malloc; the sized form is the one a
// compiler may call when it knows the object's size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

class PlatformTest : public MarlixTest {};

TEST_F(PlatformTest, OutputLinesEndInCrLf) {
  int n = files::FreeFile();
  files::OpenForOutput(n, Path("out.txt"));
  // Write adds no line end, so the two pieces join on one line; WriteLine with no text then only
  // ends it.
  files::Write(n, "a");
  files::Write(n, "\tb");
  files::WriteLine(n, "");
  files::WriteLine(n, "second");
  files::Close(n);
  EXPECT_EQ(ReadFile("out.txt"), "a\tb\r\nsecond\r\n");
}

TEST_F(PlatformTest, InputAcceptsEveryLineEnd) {
  struct Case { const char* bytes; std::vector<std::string> lines; };
  // A line end closes a line and doesn't open another: "two" is the last line with or without one.
  // CR LF counts as a single end, while two LF in a row leave an empty line between them.
  const Case cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\r\n\r\nthree\n\nfive", {"one", "", "three", "", "five"}},
  };
  for (const auto& c : cases) {
    WriteFile("in.txt", c.bytes);
    int n = files::FreeFile();
    files::OpenForInput(n, Path("in.txt"));
    std::vector<std::string> got;
    while (!files::Eof(n)) got.push_back(files::LineInput(n));
    files::Close(n);
    EXPECT_EQ(got, c.lines) << c.bytes;
  }
}

TEST_F(PlatformTest, BytesOutsideUtf8AreDecodedAsWindows1252) {
  // "é" in Windows-1252, then the euro sign and an undefined code.
  WriteFile("w.txt", "caf\xE9\t\x80\x81\r\n");
  int n = files::FreeFile();
  files::OpenForInput(n, Path("w.txt"));
  // E9 becomes U+00E9 (C3 A9) and 80 becomes U+20AC (E2 82 AC). 81 has no character in
  // Windows-1252 and passes as the code point of the same number, U+0081 (C2 81).
  EXPECT_EQ(files::LineInput(n), "caf\xC3\xA9\t\xE2\x82\xAC\xC2\x81");
  files::Close(n);
  WriteFile("u.txt", "caf\xC3\xA9\r\n");
  files::OpenForInput(n, Path("u.txt"));
  EXPECT_EQ(files::LineInput(n), "caf\xC3\xA9");
  files::Close(n);
  // UTF-8 with one stray Windows-1252 byte: the UTF-8 stays as it is, only the stray byte is decoded.
  WriteFile("m.txt", "M\xC3\xBCller\t\xE9\r\n");
  files::OpenForInput(n, Path("m.txt"));
  EXPECT_EQ(files::LineInput(n), "M\xC3\xBCller\t\xC3\xA9");
  files::Close(n);
}

TEST(PlatformText, CodePointsOfUtf8AndBack) {
  using platform::text::CodePoints;
  // One to four bytes a character; a stray continuation byte stands for itself, a cut-off character
  // keeps the bits it has.
  EXPECT_EQ(CodePoints("a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"), (std::u32string{U'a', 0xE9, 0x20AC, 0x1D11E}));
  // C3 is 110 00011 in binary, the start of a two-byte character. With the second byte cut off
  // only its five low bits remain, 00011, hence 0x03.
  EXPECT_EQ(CodePoints("\x80x\xC3"), (std::u32string{0x80, U'x', 0x03}));
  EXPECT_EQ(platform::text::Utf8FromCodePoints(U"a\u00E9\u20AC\U0001D11E"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E");
}

TEST_F(PlatformTest, ReadingPastTheEndIsFault62) {
  WriteFile("e.txt", "x");
  int n = files::FreeFile();
  files::OpenForInput(n, Path("e.txt"));
  // Takes the only line, so the next read is the one past the end.
  files::LineInput(n);
  try {
    files::LineInput(n);
    FAIL();
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), 62);
  }
}

TEST_F(PlatformTest, CommaSeparatedItems) {
  WriteFile("k.in", "constraint:  Onset, NoCoda\r\n\"a, b\" , c\r\n\r\nlast");
  int n = files::FreeFile();
  files::OpenForInput(n, Path("k.in"));
  std::vector<std::string> items;
  while (!files::Eof(n)) items.push_back(files::InputItem(n));
  // Blanks after a comma or before one are dropped, those inside an item stay. Quotes keep "a, b"
  // together and are removed themselves. The empty line counts as one empty item, and the last
  // item needs no line end.
  EXPECT_EQ(items, (std::vector<std::string>{"constraint:  Onset", "NoCoda", "a, b", "c", "", "last"}));
}

TEST_F(PlatformTest, ErrnoBecomesTheErrorNumber) {
  struct Case { int err; std::string path; int number; };
  // ENOENT alone doesn't settle the number, which is why the path is passed as well: when the
  // folder exists only the file is missing (53), otherwise the path is (76).
  const Case cases[] = {
      {ENOENT, Dir() + "missing.txt", 53}, {ENOENT, Dir() + "nofolder/missing.txt", 76},
      {ENOTDIR, Dir() + "x", 76},           {EACCES, Dir() + "x", 75},
      {EROFS, Dir() + "x", 75},             {EEXIST, Dir() + "x", 75},
      {EBUSY, Dir() + "x", 70},             {ENOSPC, Dir() + "x", 61},
      {EMFILE, Dir() + "x", 67},            {EIO, Dir() + "x", 57},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ErrorNumberFromErrno(c.err, c.path), c.number) << c.err;
  try {
    files::OpenForInput(1, Path("nofolder/in.txt"));
    FAIL();
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), 76);
  }
  try {
    // The folder is already there, so the failure arises from a real system call and not from a
    // number handed in.
    files::MakeFolder(Dir());
    FAIL();
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), 75);
  }
  EXPECT_EQ(platform::ErrorNumberOf(std::bad_alloc()), 7);
}

TEST_F(PlatformTest, FreeFileTakesTheLowestUnusedNumber) {
  int a = files::FreeFile();
  files::OpenForOutput(a, Path("a"));
  int b = files::FreeFile();
  // FreeFile reserves nothing; a number counts as used once a file is opened on it. Hence a is
  // opened before b is asked for, and closing a makes it the lowest again while b is still open.
  EXPECT_EQ(b, a + 1);
  files::OpenForOutput(b, Path("b"));
  files::Close(a);
  EXPECT_EQ(files::FreeFile(), a);
}

TEST_F(PlatformTest, ArrayAccessOutsideTheBoundsIsFault9) {
  // The arguments are the highest indexes, not sizes, and indexes start at 0: (2, 3) gives 3 by 4
  // elements, so a(2, 3) is the last one and a(3, 0) is just outside.
  platform::Array2<int> a(2, 3);
  a(2, 3) = 7;
  EXPECT_EQ(a(2, 3), 7);
  EXPECT_EQ(a.UBound(1), 2);
  EXPECT_EQ(a.UBound(2), 3);
  try {
    a(3, 0) = 1;
    FAIL();
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), 9);
  }
  platform::Array1<bool> flags(2);
  flags(2) = true;
  EXPECT_TRUE(flags(2));
  EXPECT_FALSE(flags(0));
}

TEST_F(PlatformTest, AnElementCopiedToWhereTheRowMustGrowArrivesWhole) {
  // Shifting candidates up by one reads (i, k - 1) and then writes (i, k) past the row's end; large
  // arrays are stored row by row.
  platform::Array2<std::string> names(2, 1000000);
  platform::Array3<int> counts(2, 1000000, 3);
  for (int k = 1; k <= 100; ++k) {
    names(1, k) = "candidate number " + std::to_string(k) + " with a long enough name";
    counts(1, k, 3) = k;
  }
  // Runs downwards so that each element is read before it is overwritten. At k = 101 the source
  // lies in the same row that has to grow for the target, so growing must not invalidate the
  // reference already taken to element 100.
  for (int k = 101; k >= 2; --k) {
    names(1, k) = names(1, k - 1);
    counts(1, k, 3) = counts(1, k - 1, 3);
  }
  // Points at element (1, 1, 0), so first[3] below is (1, 1, 3), which the shift left at 1. The
  // write at 5000 must not move it.
  const int* first = counts.Row(1, 1);
  counts(1, 5000, 1) = 9;  // the row grows: what was handed out before stays in place
  EXPECT_EQ(first[3], 1);
  EXPECT_EQ(names(1, 101), "candidate number 100 with a long enough name");
  EXPECT_EQ(names(1, 2), "candidate number 1 with a long enough name");
  EXPECT_EQ(counts(1, 101, 3), 100);
}

TEST_F(PlatformTest, ArraysReadWhatWasWrittenAndDefaultsElsewhere) {
  // Small bounds are stored whole, large ones row by row: both read alike.
  for (int last : {1000, 3000000}) {
    platform::Array3<int> v(3, last, 2);
    platform::Array2<std::string> names(3, last);
    v(1, last, 2) = 5;
    v(1, 2, 1) = 4;
    v(3, 1, 0) = -1;
    names(1, last) = "far";
    names(2, 1) = "near";
    // The copies are taken before v is cleared by ReDim, so they must hold elements of their own;
    // the out-of-bounds reads below still use them.
    const platform::Array3<int> copy = v;
    const platform::Array2<std::string> namesCopy = names;
    EXPECT_EQ(copy(1, last, 2), 5) << last;
    EXPECT_EQ(copy(1, 2, 1), 4) << last;
    EXPECT_EQ(copy(3, 1, 0), -1) << last;
    EXPECT_EQ(copy(2, last, 2), 0) << last;
    EXPECT_EQ(copy(1, last - 1, 2), 0) << last;
    // Reads a row in which nothing was written: it has to yield a full row of defaults, not a null
    // pointer.
    EXPECT_EQ(copy.Row(2, 7)[1], 0) << last;
    EXPECT_EQ(copy.Row(1, last)[2], 5) << last;
    EXPECT_EQ(namesCopy(1, last), "far") << last;
    EXPECT_EQ(namesCopy(1, last - 1), "") << last;
    EXPECT_EQ(namesCopy(3, last), "") << last;
    EXPECT_EQ(namesCopy(2, 1), "near") << last;
    // The same bounds again: ReDim still clears the elements, so the 5 written at (1, last, 2) is
    // gone.
    v.ReDim(3, last, 2);
    EXPECT_EQ(v(1, last, 2), 0) << last;
    // Each access breaks one bound by a single step, through the const forms, which must check
    // like the writing ones. The last shows that Row checks its indexes too, before handing out a
    // pointer.
    for (auto access : std::vector<std::function<void()>>{[&] { (void)copy(1, last + 1, 0); },
                                                           [&] { (void)copy(1, 1, 3); },
                                                           [&] { (void)namesCopy(4, 1); },
                                                           [&] { (void)copy.Row(0, last + 1); }}) {
      try {
        access();
        ADD_FAILURE() << last;
      } catch (const platform::Fault& f) {
        EXPECT_EQ(f.Number(), 9) << last;
      }
    }
  }
}

TEST_F(PlatformTest, AFileChangedBetweenTwoOpeningsIsReadAgain) {
  // Whether or not the decoded text is kept, an opening sees the file as it is now.
  for (bool keep : {false, true}) {
    // Optional, so that the keeping lasts for one round of the loop and the round with false runs
    // without it.
    std::optional<files::KeepsInputDecoded> once;
    if (keep) once.emplace();
    WriteFile("a.txt", "first\r\n");
    for (const char* now : {"first", "first", "second", "longer one"}) {
      // With keeping on, equal text is written again, so a file renewed with the same bytes is
      // covered. With it off, the first two openings read one untouched file.
      if (std::string(now) != "first" || keep) WriteFile("a.txt", std::string(now) + "\r\n");
      int n = files::FreeFile();
      files::OpenForInput(n, Path("a.txt"));
      EXPECT_EQ(files::LineInput(n), now) << keep;
      files::Close(n);
    }
  }
}

TEST_F(PlatformTest, ScriptedMessageBoxesAnswerAndRecord) {
  // The answer is queued before any box is shown. The plain OK box doesn't use it up, so it
  // reaches the question after it; the third box finds the queue empty and throws instead of
  // inventing an answer.
  boxes.Answer(platform::Answer::No);
  platform::MsgBox("Shown", platform::Buttons::OK, platform::Icon::Exclamation);
  EXPECT_EQ(platform::MsgBox("Really?", platform::Buttons::YesNo), platform::Answer::No);
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].title, "Marlix");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
  EXPECT_THROW(platform::MsgBox("Unscripted?", platform::Buttons::YesNo), platform::UnscriptedQuestion);
}

TEST_F(PlatformTest, EndingAtOnceThrowsInTests) {
  try {
    platform::EndAtOnce();
  } catch (const platform::ProgramEnded& e) {
    EXPECT_TRUE(e.AtOnce);
  }
}

TEST_F(PlatformTest, ProgramsStartFromAnArgumentVector) {
  // A path with a blank and a quote stays one argument.
  std::string odd = Path("a \"b\" c.txt");
  // The "sh" after the script becomes $0 and the odd path $1. Exit code 7 means that the file
  // wasn't found under exactly that name, 3 that it was; a path split at its blanks would not give
  // 3 in the second run.
  platform::Process p = platform::StartProgram({"sh", "-c", "test -f \"$1\" || exit 7; exit 3", "sh", odd});
  while (p.Running()) {}
  EXPECT_EQ(p.ExitCode(), 7);
  WriteFile("a \"b\" c.txt", "");
  p = platform::StartProgram({"sh", "-c", "test -f \"$1\" || exit 7; exit 3", "sh", odd});
  // Waits by asking again and again; the exit code is read only after Running has turned false.
  while (p.Running()) {}
  EXPECT_EQ(p.ExitCode(), 3);
  try {
    // A program that can't be found is reported by StartProgram itself as a fault, not by an exit
    // code of a child.
    platform::StartProgram({"no-such-program-here"});
    FAIL();
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), 53);
  }
}

TEST(VbString, CountsCharactersNotBytes) {
  // Five bytes but three characters, so a function counting bytes would give 5 for the length and
  // cut the first letter in half.
  const std::string s = "\xC3\xA9t\xC3\xA9";  // "été"
  EXPECT_EQ(vb::Len(s), 3);
  EXPECT_EQ(vb::Left(s, 2), "\xC3\xA9t");
  EXPECT_EQ(vb::Mid(s, 2), "t\xC3\xA9");
  // A length reaching past the end is cut to what is there: from character 3 only one is left of
  // the 5 asked for.
  EXPECT_EQ(vb::Mid(s, 3, 5), "\xC3\xA9");
  EXPECT_EQ(vb::Right(s, 1), "\xC3\xA9");
  // The search starts at character 2 and so skips the first match, but the position returned still
  // counts from the start of the string.
  EXPECT_EQ(vb::InStr(s, "\xC3\xA9", 2), 3);
  EXPECT_EQ(vb::LCase("ID(\xC3\x89)"), "id(\xC3\xA9)");
  EXPECT_EQ(vb::Trim("  a b  "), "a b");
  EXPECT_EQ(vb::Chr(174), "\xC2\xAE");
  EXPECT_EQ(vb::Asc(vb::Chr(128)), 128);
}

TEST(Controls, SettingAValueFromTheProgramRunsTheClick) {
  std::vector<platform::OptionButton*> group;
  platform::OptionButton a("optA"), b("optB");
  // Both buttons point at this one vector, which is declared before them and therefore destroyed
  // after them.
  group = {&a, &b};
  a.Group = b.Group = &group;
  int clicksB = 0;
  b.Click = [&] { ++clicksB; };
  a.SetValue(true);
  // Turning b on turns a off through the shared group, without the test touching a again.
  b.SetValue(true);
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_EQ(clicksB, 1);

  platform::CheckBox box("chk");
  int clicks = 0;
  box.Click = [&] { ++clicks; };
  box.SetValue(1);
  box.SetValue(1);  // no change, no click
  box.SetValue(0);
  // Two changes, 0 to 1 and 1 to 0, give two clicks.
  EXPECT_EQ(clicks, 2);
}

TEST_F(PlatformTest, AFileBeingWrittenKeepsItsOldContentUntilClosed) {
  WriteFile("data.txt", "old\r\n");
  int n = files::FreeFile();
  files::OpenForOutput(n, Path("data.txt"));
  files::WriteLine(n, "new");
  // The line has been written but not closed, so a reader of that name still gets the old text.
  EXPECT_EQ(ReadFile("data.txt"), "old\r\n");
  files::Close(n);
  EXPECT_EQ(ReadFile("data.txt"), "new\r\n");
  // After the close the folder lists the one name again, with nothing left over from the writing.
  EXPECT_EQ(files::ListFiles(Dir()), std::vector<std::string>{"data.txt"});
}

TEST_F(PlatformTest, FileNamesMatchWithoutRegardToCase) {
  WriteFile("Tableaux.TXT", "old\r\n");
  EXPECT_TRUE(files::FileExists(Path("tableaux.txt")));
  int n = files::FreeFile();
  files::OpenForInput(n, Path("tableaux.txt"));
  EXPECT_EQ(files::LineInput(n), "old");
  files::Close(n);
  // Writing under another spelling replaces the existing file and keeps the spelling it has on
  // disk, rather than adding a second file beside it.
  files::OpenForOutput(n, Path("TABLEAUX.txt"));
  files::WriteLine(n, "new");
  files::Close(n);
  EXPECT_EQ(files::ListFiles(Dir()), std::vector<std::string>{"Tableaux.TXT"});
  EXPECT_EQ(ReadFile("Tableaux.TXT"), "new\r\n");
  // Two names that differ only in case: the exact one or none.
  std::ofstream(Path("tableaux.txt")) << "other";
  // Both files now match when case is ignored and neither is spelled this way, so there is no
  // single right one to choose.
  EXPECT_FALSE(files::FileExists(Path("TABLEAUX.TXT")));
  EXPECT_EQ(files::ActualPath(Path("tableaux.txt")), Path("tableaux.txt"));
}

TEST_F(PlatformTest, UnicodeTextFromASpreadsheetIsRead) {
  // "ʃa\tx" and a line end, as UTF-16 little-endian and big-endian behind their byte-order marks.
  const std::string le("\xFF\xFE\x83\x02\x61\x00\x09\x00\x78\x00\x0D\x00\x0A\x00", 14);
  // The length is given because the zero bytes would end a plain C string: 2 bytes of mark and six
  // units of 2 bytes make 14. The first letter is U+0283, stored as 02 83 here and as 83 02 above.
  const std::string be("\xFE\xFF\x02\x83\x00\x61\x00\x09\x00\x78\x00\x0D\x00\x0A", 14);
  for (const std::string& bytes : {le, be}) {
    WriteFile("unicode.txt", bytes);
    int n = files::FreeFile();
    files::OpenForInput(n, Path("unicode.txt"));
    // The literal is split because the a would otherwise be read as a further digit of the hex
    // escape before it.
    EXPECT_EQ(files::LineInput(n), "\xCA\x83" "a\tx");
    EXPECT_TRUE(files::Eof(n));
    files::Close(n);
  }
}

// Every way a file can end unfinished leaves the old file as it was and no temporary beside it.
TEST_F(PlatformTest, AnUnfinishedFileNeverReplacesTheOldOne) {
  struct Case {
    const char* how;
    std::function<void(int)> end;
  };
  const std::vector<Case> cases = {
      {"a write fails on a full disk",
       [](int n) {
         files::SimulateFullDisk(3);
         try {
           files::WriteLine(n, "truncated");
           ADD_FAILURE() << "the write succeeded";
         } catch (const platform::Fault& f) {
           EXPECT_EQ(f.Number(), platform::err::DiskFull);
         }
         // Lifted before the close, so the fault there comes from the failure the file remembers
         // and not from a disk that is still full.
         files::SimulateFullDisk(-1);
         // Closing tells the failure again instead of passing the file for written.
         EXPECT_THROW(files::Close(n), platform::Fault);
       }},
      {"the disk is full when it is closed",
       [](int n) {
         files::WriteLine(n, "new");
         // The line was accepted earlier, so here the close is the first call that can report the
         // failure.
         files::SimulateFullDisk(0);
         EXPECT_THROW(files::Close(n), platform::Fault);
         files::SimulateFullDisk(-1);
       }},
      {"it is discarded", [](int n) { files::WriteLine(n, "new"); files::Discard(n); }},
      {"the program ends with it open", [](int n) { files::WriteLine(n, "new"); files::CloseAll(); }},
      {"its scope ends before it is closed",
       [](int n) {
         // Leaving the scope with the file still open drops the new text, as an exception on the
         // way out would; only an explicit close puts it in place.
         files::ClosesFile guard{n};
         files::WriteLine(n, "new");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WriteFile("data.txt", "old\r\n");
    int n = files::FreeFile();
    files::OpenForOutput(n, Path("data.txt"));
    c.end(n);
    // Even a close that throws must give its number up.
    EXPECT_FALSE(files::IsOpen(n));
    EXPECT_EQ(ReadFile("data.txt"), "old\r\n");
    std::vector<std::string> names;
    // Reads the folder directly, so that names starting with a dot are seen as well.
    for (const auto& e : std::filesystem::directory_iterator(Dir()))
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"data.txt"});
  }
}

// A group whose close the program did not live to finish is finished by the next recovery of its
// folder, whether the end came before its first rename or after some, and no temporary is left.
TEST_F(PlatformTest, AGroupLeftHalfReplacedIsFinishedByTheRecovery) {
  const std::vector<std::string> names = {"a.txt", "b.txt", "c.htm"};
  for (int renames = 0; renames <= 2; ++renames) {
    SCOPED_TRACE(renames);
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(Path(name));
    testing_support::EndInTheMiddleOfAGroup(paths, renames);
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(ReadFile(names[i]), (i < renames ? "new " : "old ") + names[i] + "\r\n");
    ASSERT_FALSE(testing_support::HiddenFiles(Dir()).empty());
    files::RecoverFolder(Dir());
    for (const std::string& name : names) EXPECT_EQ(ReadFile(name), "new " + name + "\r\n");
    EXPECT_EQ(testing_support::HiddenFiles(Dir()), std::vector<std::string>{});
  }
}

// The recovery removes the program's own leftovers only: never a file of similar name it did not
// make, nor a temporary another process is writing (it holds its lock), nor one of this process.
TEST_F(PlatformTest, TheRecoveryLeavesForeignAndLiveFilesAlone) {
  const std::vector<std::string> foreign = {".a.txt.Ab12C", ".a.txt.Ab12Cd.bak", ".a.txt.Ab-2Cd", ".Ab12Cd",
                                            ".a.txt.Ab12Cd.older", "a.txt.Ab12Cd", ".notes.backup",
                                            ".bashrc.Ab12Cd.old", ".profile.Xy34Zw.group"};
  // The user's own files, made by another program.
  auto theirs = [&](const std::string& name, const std::string& text) { std::ofstream(Path(name)) << text; };
  for (const std::string& name : foreign) theirs(name, "theirs");
  // Leftovers of an earlier process carry the mark this layer puts on the files it makes.
  for (const std::string& name : {".a.txt.Xy34Zw", ".a.txt.Xy34Zw.old", ".b.txt.Qq11Rr.group"}) WriteFile(name, "x");
  WriteFile(".c.txt.Lk98Jh", "another process writes this");
  // Named exactly as a leftover would be: only the mark tells it apart, where the file system keeps marks.
  theirs(".ResultsForX.htm.mine12", "theirs too");
  const bool marksKept = ::setxattr(Path(".ResultsForX.htm.mine12").c_str(), "user.probe", "1", 1, 0) == 0;
  const int other = ::open(Path(".c.txt.Lk98Jh").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  files::RecoverFolder(Dir());
  std::vector<std::string> left = foreign;
  left.push_back(".c.txt.Lk98Jh");
  for (std::string& name : left) name = ReadFile(name);
  EXPECT_EQ(left, (std::vector<std::string>{"theirs", "theirs", "theirs", "theirs", "theirs", "theirs", "theirs",
                                            "theirs", "theirs", "another process writes this"}));
  for (const std::string& name : {".a.txt.Xy34Zw", ".a.txt.Xy34Zw.old", ".b.txt.Qq11Rr.group"})
    EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
  if (marksKept) EXPECT_EQ(ReadFile(".ResultsForX.htm.mine12"), "theirs too");
  ::close(other);

  const int mine = files::FreeFile();
  files::OpenForOutput(mine, Path("d.txt"));
  files::WriteLine(mine, "mine");
  files::RecoverFolder(Dir());
  files::Close(mine);
  EXPECT_EQ(ReadFile("d.txt"), "mine\r\n");
}

// The files that new ones replaced are held open until they are freed: however fast files are
// replaced, only a bounded number are held.
TEST_F(PlatformTest, ReplacingFilesFastHoldsFewDescriptors) {
  auto descriptors = [] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) (void)e, ++n;
    return n;
  };
  files::WriteAllBytes(Path("f.txt"), "0");
  const int before = descriptors();
  int most = 0;
  files::SimulateSlowFreeing(true);
  for (int i = 1; i <= 300; ++i) {
    files::WriteAllBytes(Path("f.txt"), std::to_string(i));
    most = std::max(most, descriptors() - before);
  }
  files::SimulateSlowFreeing(false);
  EXPECT_LE(most, 64);
  EXPECT_EQ(ReadFile("f.txt"), "300");
}

// A real refusal by the kernel, of a block the disk writer writes while later text is being made:
// files may grow to `bytes` only.
struct FileSizeLimit {
  rlimit before{};
  void (*signalBefore)(int) = nullptr;
  // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, the write
  // fails with EFBIG instead. Only the soft limit is lowered, so it can be raised again without
  // privileges. The limit holds for the whole process and so reaches the disk writer too.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before);
    signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back first: with the signal's old handling restored earlier, a late write could
  // still end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
  }
};

TEST_F(PlatformTest, ABlockTheDiskRefusesLeavesEveryOldFile) {
  const std::vector<std::string> names = {"a.txt", "b.htm", "c.txt"};
  for (const std::string& name : names) WriteFile(name, "old " + name + "\r\n");
  std::vector<int> numbers;
  for (const std::string& name : names) {
    numbers.push_back(files::FreeFile());
    files::OpenForOutput(numbers.back(), Path(name));
  }
  const std::string expected = "Cannot write " + Path("b.htm") + ": File too large";
  {
    // 1 << 20 is 1,048,576 bytes. The second file is offered 3000 lines of 999 + 2 bytes,
    // 3,003,000 in all, and must be refused; the other two get one short line each and stay far
    // below.
    FileSizeLimit limit(1 << 20);
    files::WriteLine(numbers[0], "new");
    // A refused block is told at a later write or at the close, never passed for written.
    try {
      for (int i = 0; i < 3000; ++i) files::WriteLine(numbers[1], std::string(999, 'x'));
    } catch (const platform::Fault& f) {
      EXPECT_EQ(std::string(f.what()), expected);
    }
    // The failure belongs to the second file alone, so writing to the third still works.
    files::WriteLine(numbers[2], "new");
    try {
      // The three replace their old files together or not at all: one refused block keeps the
      // other two from being put in place as well.
      files::CloseTogether(numbers);
      ADD_FAILURE() << "the files were closed";
    } catch (const platform::Fault& f) {
      EXPECT_EQ(std::string(f.what()), expected);
    }
  }
  for (const std::string& name : names) EXPECT_EQ(ReadFile(name), "old " + name + "\r\n");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(Dir()))
    if (e.is_regular_file()) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, names);
}

// Running out of memory while output is handed to the disk writer neither loses a block nor
// leaves a temporary: a file closed then is put in place whole, one whose piece could not be
// taken is never put in place.
TEST_F(PlatformTest, NoMemoryLeftWhileWritingLosesNothing) {
  // Counts the names that start with a dot, which is how a leftover temporary shows here.
  auto hidden = [&] {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(Dir()))
      if (e.path().filename().string()[0] == '.') ++count;
    return count;
  };
  WriteFile("whole.txt", "old\r\n");
  const int n = files::FreeFile();
  files::OpenForOutput(n, Path("whole.txt"));
  const std::string line(999, 'x');
  std::string expected;
  // 2500 lines of 1001 bytes make 2,502,500 bytes, enough for output to be on its way to the disk
  // writer when memory runs out.
  for (int i = 0; i < 2500; ++i) {
    files::WriteLine(n, line);
    expected += line + "\r\n";
  }
  {
    // Covers the close only; the text compared with the file was built before.
    NoMemory none;
    files::Close(n);
  }
  EXPECT_EQ(ReadFile("whole.txt"), expected);
  EXPECT_EQ(hidden(), 0);

  files::OpenForOutput(n, Path("whole.txt"));
  files::WriteLine(n, "new");
  try {
    NoMemory none;
    // The view matters: substr on the string itself would allocate and throw before Write was ever
    // reached. 3 << 20 is 3,145,728, more than the text has, so the whole of it is passed.
    files::Write(n, std::string_view(expected).substr(0, 3 << 20));
    ADD_FAILURE() << "the piece was taken";
  } catch (const std::bad_alloc&) {
  }
  try {
    // The piece that was refused marks the file as failed, so the close reports a fault and the
    // short line accepted earlier is dropped along with it.
    files::Close(n);
    ADD_FAILURE() << "the file was closed";
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.Number(), platform::err::OutOfMemory);
  }
  EXPECT_EQ(ReadFile("whole.txt"), expected);
  EXPECT_EQ(hidden(), 0);

  // Files that replace theirs together.
  std::vector<int> numbers;
  for (const char* name : {"one.txt", "two.txt", "three.htm"}) {
    WriteFile(name, "old\r\n");
    numbers.push_back(files::FreeFile());
    files::OpenForOutput(numbers.back(), Path(name));
    files::Write(numbers.back(), expected);
    files::WriteLine(numbers.back(), name);
  }
  // Either outcome is allowed, all three files replaced or all three left old; a mixture is not.
  // The flag picks the text to expect.
  bool refused = false;
  try {
    NoMemory none;
    files::CloseTogether(numbers);
  } catch (const std::bad_alloc&) {
    // Refused before a file was taken: each is still open, and goes as a fault's cleanup has it go.
    refused = true;
    // The unwinding has already destroyed the NoMemory object, so these calls can allocate again.
    for (int k : numbers) files::Discard(k);
  }
  for (const char* name : {"one.txt", "two.txt", "three.htm"})
    EXPECT_EQ(ReadFile(name), refused ? "old\r\n" : expected + name + "\r\n");
  EXPECT_EQ(hidden(), 0);
}

TEST_F(PlatformTest, OutputMadeOnSeveralThreadsIsWrittenInOrder) {
  const int n = files::FreeFile();
  files::OpenForOutput(n, Path("parallel.txt"));
  // Sized beforehand, and each piece touches only its own index, so the threads need no lock.
  std::vector<std::string> made(200);
  std::vector<int> runs(200, 0);
  platform::ForEachInParallel(200, [&](int i) {
    // While it lives, what its thread writes to n is held back for Take, so nothing reaches the
    // file from inside the pieces.
    files::CapturesOutput captured;
    // Piece 9, for example, writes 9 % 7 + 1 = 3 lines. Its "end" has no line end, so the next
    // piece continues on the same line and a wrong order shows at once.
    for (int line = 0; line <= i % 7; ++line) files::WriteLine(n, "piece " + std::to_string(i));
    files::Write(n, "end");
    made[i] = captured.Take(n);
    ++runs[i];
  });
  // The order comes from this loop over the indexes, whichever thread finished first.
  for (const std::string& text : made) files::Write(n, text);
  files::Close(n);
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    for (int line = 0; line <= i % 7; ++line) expected += "piece " + std::to_string(i) + "\r\n";
    expected += "end";
  }
  EXPECT_EQ(ReadFile("parallel.txt"), expected);
  EXPECT_EQ(runs, std::vector<int>(200, 1));

  // A piece that fails leaves the others to run; the first failure in order is the one told.
  std::vector<int> done(50, 0);
  try {
    platform::ForEachInParallel(50, [&](int i) {
      // Piece 7 must be the one told even when 31 throws earlier in time. Both leave done at 0, so
      // 50 - 2 = 48 pieces are counted.
      if (i == 31 || i == 7) throw std::runtime_error("piece " + std::to_string(i));
      done[i] = 1;
    });
    ADD_FAILURE() << "nothing was thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "piece 7");
  }
  EXPECT_EQ(std::count(done.begin(), done.end(), 1), 48);
}

TEST_F(PlatformTest, AWriteThatFailsSaysWhichFileAndWhy) {
  int n = files::FreeFile();
  files::OpenForOutput(n, Path("r.htm"));
  files::SimulateFullDisk(0);
  try {
    files::Write(n, "x");
    ADD_FAILURE() << "the write succeeded";
  } catch (const platform::Fault& f) {
    EXPECT_EQ(std::string(f.what()), "Cannot write " + Path("r.htm") + ": No space left on device");
  }
  files::SimulateFullDisk(-1);
  EXPECT_THROW(files::Write(n, "y"), platform::Fault);  // the file stays failed
  // Ends the file without a fault, where a close would report the failure once more.
  files::Discard(n);
}

TEST_F(PlatformTest, AReplacedFileKeepsItsPermissions) {
  for (mode_t mode : {0600, 0640, 0755}) {
    WriteFile("kept.txt", "old\r\n");
    // Set by chmod, as the mode a new file is created with is cut down by the umask.
    ASSERT_EQ(::chmod(Path("kept.txt").c_str(), mode), 0);
    int n = files::FreeFile();
    files::OpenForOutput(n, Path("kept.txt"));
    files::WriteLine(n, "new");
    files::Close(n);
    WriteFile("kept.txt", "newer\r\n");
    struct stat st{};
    ASSERT_EQ(::stat(Path("kept.txt").c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
}
