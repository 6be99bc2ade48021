/*
 * Drives Form1::RunATTDot over dot sources written to the output folder, then checks the pictures,
 * the message boxes, the HasseDiagramMade flag and the section that
 * InsertHasseDiagramIntoOutputFile writes. The GIF is compared with what dot draws when called
 * directly. Where a failure or a certain timing is wanted, a shell script takes dot's place
 * through Module1::DotLocation. PATH and DotLocation decide which program is run, so tests change
 * them between drawings and the fixture puts PATH back.
 */
#include "arguments/dot_runs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "arguments/arguments_support.h"
#include "arguments/fred.h"
#include "arguments/fred_report.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "platform/events.h"
#include "platform/process.h"

namespace {

namespace files = platform::files;

const char* kTwoNodes = "digraph G {\n   1 [label=\"A\",fontsize = 14]\n   2 [label=\"B\",fontsize = 14]\n   1 -> 2\n}\n";
// Must draw to other bytes than kTwoNodes, so that a picture left from the first graph can be told
// from a new one.
const char* kFourNodes =
    "digraph G {\n   1 [label=\"W\"]\n   2 [label=\"X\"]\n   3 [label=\"Y\"]\n   4 [label=\"Z\"]\n"
    "   1 -> 2\n   2 -> 3\n   3 -> 4\n}\n";

class DotRuns : public arguments_test::ArgumentsTest {
 protected:
  void SetUp() override {
    ArgumentsTest::SetUp();
    const char* path = std::getenv("PATH");
    // An unset PATH is kept as empty text, and TearDown then sets it to empty.
    savedPath_ = path ? path : "";
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    ArgumentsTest::TearDown();
  }

  std::string Gif() const { return Out("xHasse.gif"); }
  std::string Ps() const { return Out("xHasse.ps"); }
  void WriteSource(const std::string& text) const { WriteFile(Out("xHasse.txt"), text); }

  // What dot itself draws from a source: the picture this run must have delivered.
  std::string DrawnByDot(const std::string& source, const std::string& name) const {
    WriteFile(Path(name + ".txt"), source);
    platform::Process p = platform::StartProgram({"dot", "-Tgif", Path(name + ".txt"), "-o", Path(name + ".gif")});
    while (p.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(p.ExitCode(), 0);
    return ReadFile(Path(name + ".gif"));
  }

  // A stand-in for dot: a shell script run with dot's arguments.
  void FakeDot(const std::string& body) const {
    WriteFile(Path("fakedot"), "#!/bin/sh\n" + body + "\n");
    ::chmod(Path("fakedot").c_str(), 0755);
    // Stays in force for later drawings until DotLocation is cleared or set again.
    Module1::DotLocation = Path("fakedot");
  }

  // The Hasse section as the result files get it.
  void Insert() {
    // The second file number is asked for only once the first file is open, so that the two
    // differ.
    int doc = files::FreeFile();
    files::OpenForOutput(doc, Out("doc.txt"));
    int htm = files::FreeFile();
    files::OpenForOutput(htm, Out("htm.txt"));
    Form1::InsertHasseDiagramIntoOutputFile(doc, htm);
    files::Close({doc, htm});
  }

  std::string savedPath_;
};

TEST_F(DotRuns, BothPicturesOfThisRunAreMade) {
  ASSERT_FALSE(platform::FindOnPath("dot").empty()) << "GraphViz dot is needed";
  WriteSource(kTwoNodes);
  // Raised by hand so that the check after the drawing can see it lowered.
  Form1::HasseSourceEdited = true;
  Form1::RunATTDot();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_TRUE(Module1::HasseDiagramMade);
  EXPECT_FALSE(Form1::HasseSourceEdited);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "Creating Hasse diagram...");
  EXPECT_EQ(ReadFile(Gif()), DrawnByDot(kTwoNodes, "two"));

  // A second drawing of another source delivers the new graph, never the old picture.
  Module1::AlgorithmName = "GLA";
  // Under the algorithm name GLA a drawing leaves the progress caption alone; emptying it first
  // makes any new text show.
  Form1::lblProgressWindow.SetCaption("");
  WriteSource(kFourNodes);
  Form1::RunATTDot();
  EXPECT_TRUE(Module1::HasseDiagramMade);
  EXPECT_EQ(Form1::lblProgressWindow.Caption, "");
  std::string four = DrawnByDot(kFourNodes, "four");
  // Without this the next comparison would prove little: if both graphs gave the same bytes, a
  // stale picture would pass.
  EXPECT_NE(four, DrawnByDot(kTwoNodes, "two"));
  EXPECT_EQ(ReadFile(Gif()), four);

  // The PostScript run has ended with the drawing and left its picture in place.
  EXPECT_EQ(Form1::PendingDotRuns(), 0);
  ASSERT_TRUE(files::FileExists(Ps()));
  // Searching backwards from position 0 can match only at the very start, so 0 means the file
  // begins with %!PS and anything else gives npos.
  EXPECT_EQ(ReadFile(Ps()).rfind("%!PS", 0), 0u);
}

TEST_F(DotRuns, ADrawingThatFailsLeavesNoPicture) {
  // The second script empties the file named by its last argument and still exits with 0, so a
  // good exit code alone must not count as a picture. The third writes down its pid and then uses
  // exec, so that sleep keeps that same pid; for other formats it ends at once.
  struct Case {
    const char* what;
    const char* fakeDot;  // nullptr: the real dot on a source it cannot read
  } cases[] = {
      {"dot fails", nullptr},
      {"empty picture", "for a; do last=$a; done; : > \"$last\"; exit 0"},
      {"dot hangs", "case \"$1\" in -Tgif) echo $$ > \"$(dirname \"$0\")/gifpid\"; exec sleep 30;; esac"},
  };
  // Far below the 30 seconds the hanging script sleeps, so the wait runs out first.
  Form1::PictureWaitSeconds = 1;
  for (const Case& c : cases) {
    // Drops the previous round's script, so that the good drawing uses the real dot again. Each
    // round thus begins with the flag raised and a picture on disk, which the failing run must not
    // pass off as its own.
    Module1::DotLocation.clear();
    WriteSource(kTwoNodes);
    Form1::RunATTDot();  // a good drawing first
    ASSERT_TRUE(Module1::HasseDiagramMade) << c.what;
    if (c.fakeDot) FakeDot(c.fakeDot);
    else WriteSource("digraph G { 1 -> }\n");
    boxes.Clear();
    Form1::RunATTDot();
    EXPECT_FALSE(Module1::HasseDiagramMade) << c.what;
    ASSERT_EQ(boxes.Calls().size(), 1u) << c.what;
    EXPECT_EQ(boxes.Calls()[0].text, "Sorry, I can't plot a Hasse diagram.");
    EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Exclamation);
    Insert();
    EXPECT_TRUE(ReadFile(Out("doc.txt")).empty()) << c.what;
    EXPECT_TRUE(ReadFile(Out("htm.txt")).empty()) << c.what;
  }
  // The hanging dot was killed by its pid and reaped.
  int pid = std::atoi(ReadFile(Path("gifpid")).c_str());
  // An empty pid file would give 0, and kill with pid 0 addresses the test's own process group.
  ASSERT_GT(pid, 0);
  // Signal 0 sends nothing and only asks whether the process exists. A child that had ended but
  // was not reaped would still be found, so ESRCH shows both.
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

TEST_F(DotRuns, NoDotOrNoSourceSkipsSilently) {
  WriteSource(kTwoNodes);
  Form1::RunATTDot();
  ASSERT_TRUE(Module1::HasseDiagramMade);

  ::setenv("PATH", Dir().c_str(), 1);  // no dot here, and no DotLocation
  Form1::RunATTDot();
  EXPECT_TRUE(boxes.Calls().empty());
  // A skipped drawing leaves the flag as the earlier one set it, so the flag alone does not tell
  // whether this run has a picture; the empty section below shows that the insertion goes by more
  // than that.
  EXPECT_TRUE(Module1::HasseDiagramMade);
  Insert();  // the earlier drawing's picture is not shown for this one
  EXPECT_TRUE(ReadFile(Out("doc.txt")).empty());
  EXPECT_TRUE(ReadFile(Out("htm.txt")).empty());

  ::setenv("PATH", savedPath_.c_str(), 1);
  files::DeleteFile(Out("xHasse.txt"));
  // Lowered by hand, since a skipped drawing would otherwise keep the earlier True.
  Module1::HasseDiagramMade = false;
  Form1::RunATTDot();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_FALSE(Module1::HasseDiagramMade);
}

TEST_F(DotRuns, TheHasseSectionNamesThePictureSafely) {
  Module1::FileName = "my \"x\" PARA1";  // "PARA" is a paragraph marker only in the program's texts
  WriteFile(Module1::OutputFolder + Module1::FileName + "Hasse.txt", kTwoNodes);
  Form1::RunATTDot();
  ASSERT_TRUE(Module1::HasseDiagramMade);
  // The heading takes the next number: 4 here gives "5." in the HTML, while the other file's
  // heading carries no number.
  Module1::SectionNumber = 4;
  Insert();
  EXPECT_EQ(ReadLines(Out("doc.txt")),
            (std::vector<std::string>{"\\ks", "", "\\h1Hasse Diagram",
                                      "The following Hasse diagram (in output folder at my \"x\" PARA1Hasse.gif) "
                                      "summarizes the rankings obtained.",
                                      "", "\\hf", "\\ke"}));
  // The same name is written in two ways: in the text a quote becomes &quot; and the blank stays,
  // while in the src address they become %22 and %20.
  EXPECT_EQ(ReadLines(Out("htm.txt")),
            (std::vector<std::string>{"<p><b>5. Hasse Diagram</b><p><p>",
                                      "<p><p>The following Hasse diagram (in output folder at my &quot;x&quot; "
                                      "PARA1Hasse.gif) summarizes the rankings obtained.",
                                      "<p><p><img src=\"my%20%22x%22%20PARA1Hasse.gif\" border=\"1\">"}));
}

TEST_F(DotRuns, NamesWithQuotesAndBackslashesStillDraw) {
  Fred::NumberOfConstraints = 2;
  Fred::Abbrev.ReDim(2);
  Fred::Abbrev(1) = "say \"hi\"";
  Fred::Abbrev(2) = "back\\slash";
  // Entry 0 is a filler, as ERCs count from 1. "WL" has W for constraint 1 and L for constraint 2,
  // which gives the single edge 1 -> 2.
  Fred::BasisErc = {"", "WL"};
  Fred::NumberOfBasisErcs = 1;
  Fred::StartRankingArgumentReport(0, 0, 0);
  Fred::WriteHasseDiagramOfArguments();
  EXPECT_EQ(ReadLines(Out("xHasse.txt")),
            (std::vector<std::string>{"digraph G {", "   1 [label=\"say \\\"hi\\\"\",fontsize = 14]",
                                      "   2 [label=\"back\\\\slash\",fontsize = 14]", "   1 -> 2 [fontsize = 11]",
                                      "}"}));
  EXPECT_TRUE(Module1::HasseDiagramMade);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(DotRuns, DrawingAnotherFileLetsTheFirstPostScriptRunFinish) {
  // The PostScript branch takes a second and the GIF branch none, so the first drawing can return
  // while its PostScript run is still going. The shell's printf turns %%%% into %%, hence the "ps
  // %%EOF" expected below.
  FakeDot("case \"$1\" in -Tps) sleep 1; printf 'ps %%%%EOF\\n' > \"$4\" ;; *) echo 'gif;' > \"$4\" ;; esac");
  WriteSource(kTwoNodes);
  Form1::RunATTDot();
  ASSERT_TRUE(Module1::HasseDiagramMade);
  // The file name changes while the first PostScript run may still be asleep; that run must still
  // write xHasse.ps, not be stopped or sent to the new name.
  Module1::FileName = "y";
  WriteFile(Out("yHasse.txt"), kTwoNodes);
  Form1::RunATTDot();
  ASSERT_TRUE(Module1::HasseDiagramMade);
  const auto start = std::chrono::steady_clock::now();
  // The ten-second limit keeps a run that never ends from blocking the test; the file checks then
  // fail instead.
  while (Form1::PendingDotRuns() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadFile(Ps()), "ps %%EOF\n");
  EXPECT_EQ(ReadFile(Out("yHasse.ps")), "ps %%EOF\n");
}

}  // namespace
