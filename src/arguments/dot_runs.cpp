#include "arguments/dot_runs.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "arguments/hasse_source.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "report/result_files.h"

namespace Form1 {

std::string HasseScratchPicture;
double OldPictureWaitSeconds = 30;
double PictureWaitSeconds = 10;

namespace {

namespace files = platform::files;

// PostScript runs not waited for, with the picture each writes.
struct PendingRun {
  platform::Process process;
  std::string picture;
};
std::vector<PendingRun> pendingRuns;
bool drawing = false;  // a drawing is waiting for dot (and yielding)

void Yield() {
  platform::DoEvents();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A drawing that does not deliver its picture leaves none for the result files.
void ForgetScratchPicture() {
  if (!HasseScratchPicture.empty() && files::FileExists(HasseScratchPicture)) files::DeleteFile(HasseScratchPicture);
  HasseScratchPicture.clear();
}

// A fresh file of our own in the private scratch folder.
std::string NewScratchPath() {
  std::string path = platform::folders::ScratchFolder() + "UnnecessaryMarlixFileDeleteMeXXXXXX.gif";
  int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) platform::RaiseFromErrno(errno, path, "Cannot make a scratch picture");
  ::close(fd);
  return path;
}

// A run of an earlier drawing that still writes `picture` would write into this one's; runs that
// write other pictures (another file's) go on.
void EndEarlierRuns(const std::string& picture) {
  std::vector<PendingRun> still;
  for (auto& run : pendingRuns) {
    if (run.picture == picture) run.process.Kill();
    else still.push_back(run);
  }
  pendingRuns = std::move(still);
}

void EndAllRuns() {
  for (auto& run : pendingRuns) run.process.Kill();
  pendingRuns.clear();
}

void CannotPlot() {
  platform::MsgBox("Sorry, I can't plot a Hasse diagram.", platform::Buttons::OK, platform::Icon::Exclamation);
  Module1::HasseDiagramMade = false;
}

}  // namespace

std::string DotProgram() {
  if (!Module1::DotLocation.empty() && files::FileExists(Module1::DotLocation)) return Module1::DotLocation;
  return platform::FindOnPath("dot");
}

int PendingDotRuns() {
  std::vector<PendingRun> still;
  for (auto& run : pendingRuns)
    if (run.process.Running()) still.push_back(run);
  pendingRuns = std::move(still);
  return static_cast<int>(pendingRuns.size());
}

void RunATTDot() {
  // A replot asked for while a drawing yields would pull its pictures away from under it.
  if (drawing) return;
  drawing = true;
  struct Done {
    ~Done() { drawing = false; }
  } done;
  try {
    ForgetScratchPicture();
    const std::string dot = DotProgram();
    if (dot.empty()) return;
    const std::string source = HasseSource::SourcePath();
    if (!files::FileExists(source)) return;
    if (Module1::AlgorithmName != "GLA") {
      lblProgressWindow.SetCaption("Creating Hasse diagram...");
      platform::DoEvents();
    }

    const std::string N = Module1::OutputFolder + Module1::FileName;
    const std::string gif = N + "Hasse.gif", ps = N + "Hasse.ps";
    EndEarlierRuns(ps);
    if (files::FileExists(gif)) files::DeleteFile(gif);
    double start = platform::clock::MonotonicSeconds();
    while (files::FileExists(gif)) {
      if (platform::clock::MonotonicSeconds() - start > OldPictureWaitSeconds) return CannotPlot();
      Yield();
    }

    pendingRuns.push_back({platform::StartProgram({dot, "-Tps", source, "-o", ps}), ps});
    platform::Process gifRun = platform::StartProgram({dot, "-Tgif", source, "-o", gif});
    start = platform::clock::MonotonicSeconds();
    bool made = false;
    for (;;) {
      PendingDotRuns();
      if (!gifRun.Running()) {
        made = gifRun.ExitCode() == 0 && files::FileExists(gif) && files::FileLength(gif) > 0;
        break;
      }
      if (platform::clock::MonotonicSeconds() - start > PictureWaitSeconds) {
        // A source too large for dot: its PostScript run would go on for minutes, past the program's end.
        gifRun.Kill();
        EndEarlierRuns(ps);
        break;
      }
      Yield();
    }
    if (!made) return CannotPlot();

    std::string scratch = NewScratchPath();
    files::CopyFile(gif, scratch);
    HasseScratchPicture = scratch;
    Module1::HasseDiagramMade = true;
    HasseSourceEdited = false;
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception&) {
    platform::MsgBox("Program error:  trouble in making a Hasse diagram.   I would appreciate your letting me know "
                     "the about the problem.  Email me at " +
                         Module1::SupportContactText +
                         ", specifying error #85182, and including a copy of your input file.\n\nClick ok to continue.",
                     platform::Buttons::OK, platform::Icon::Critical);
  }
}

namespace {

// The picture's name as an HTML attribute value: percent-encoded, then HTML-escaped.
std::string ImageSource(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return Module1::HtmlEscape(out);
}

}  // namespace

void InsertHasseDiagramIntoOutputFile(int32_t DocFile, int32_t HTMFile) {
  if (HasseScratchPicture.empty() || !files::FileExists(HasseScratchPicture)) return;
  Module1::WriteLine(DocFile, "\\ks");
  Module1::PrintSectionHeading(DocFile, -1, HTMFile, "Hasse Diagram");
  const std::string text =
      "The following Hasse diagram (in output folder at " + Module1::KeptWhole(Module1::FileName) +
      "Hasse.gif) summarizes the rankings obtained.";
  Module1::PrintParagraph(DocFile, -1, HTMFile, text);
  Module1::WriteLine(DocFile);
  Module1::WriteLine(DocFile, "\\hf");
  Module1::WriteLine(DocFile, "\\ke");
  Module1::WriteLine(HTMFile, "<p><p><img src=\"" + ImageSource(Module1::FileName + "Hasse.gif") + "\" border=\"1\">");
}

void mnuReplotHasse_Click() {
  if (drawing) return;  // the drawing under way tells its own end
  RunATTDot();
  // The label says how the replot ended, not that it still goes on.
  if (lblProgressWindow.Caption == "Creating Hasse diagram...")
    lblProgressWindow.SetCaption(Module1::HasseDiagramMade ? "Done." : "Sorry, I can't plot a Hasse diagram.");
}

void ResetDotRuns() {
  EndAllRuns();
  ForgetScratchPicture();
  OldPictureWaitSeconds = 30;
  PictureWaitSeconds = 10;
}

}  // namespace Form1
