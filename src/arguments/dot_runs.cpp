#include "arguments/dot_runs.h"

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
double PictureWaitSeconds = 10;

namespace {

namespace files = platform::files;

// The dot runs of the drawing that is waiting for them.
std::vector<platform::Process> pendingRuns;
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

void EndAllRuns() {
  for (auto& run : pendingRuns) run.Kill();
  pendingRuns.clear();
}

void CannotPlot() {
  platform::MsgBox("Sorry, I can't plot a Hasse diagram.", platform::Buttons::OK, platform::Icon::Exclamation);
  Module1::HasseDiagramMade = false;
}

// A picture dot draws into the temporary of an output file, so that the old picture stays until
// dot has finished a new one.
struct Picture {
  files::ClosesFile file;
  std::string drawnInto;
  std::string_view ending;  // how every picture of its format ends
  Picture(const std::string& path, std::string_view end) : ending(end) {
    const int number = files::FreeFile();
    files::OpenForOutput(number, path);
    file.number = number;
    drawnInto = files::CurrentVersion(path);
  }
  // dot ends well even when a full disk refused the last bytes it wrote: a picture cut short does
  // not end as its format does.
  bool DrawnBy(platform::Process& run) const {
    if (run.ExitCode() != 0) return false;
    std::string bytes = files::ReadAllBytes(drawnInto);
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
    return !bytes.empty() && bytes.ends_with(ending);
  }
};

}  // namespace

std::string DotProgram() {
  if (!Module1::DotLocation.empty() && files::FileExists(Module1::DotLocation)) return Module1::DotLocation;
  return platform::FindOnPath("dot");
}

bool HasseDrawingGoing() { return drawing; }

int PendingDotRuns() {
  int running = 0;
  for (auto& run : pendingRuns) running += run.Running() ? 1 : 0;
  return running;
}

void RunATTDot() {
  // A replot asked for while a drawing yields would pull its pictures away from under it.
  if (drawing) return;
  drawing = true;
  struct Done {
    ~Done() {
      EndAllRuns();
      drawing = false;
    }
  } done;
  try {
    ForgetScratchPicture();
    const std::string dot = DotProgram();
    if (dot.empty()) return;
    const std::string source = HasseSource::SourcePath();
    // A run's source waits to be put in place with its result files: dot reads it where it is.
    const std::string sourceNow = files::CurrentVersion(source);
    if (!files::FileExists(sourceNow)) return;
    if (Module1::AlgorithmName != "GLA") {
      lblProgressWindow.SetCaption("Creating Hasse diagram...");
      platform::DoEvents();
    }

    const std::string N = Module1::OutputFolder + Module1::FileName;
    Picture ps(N + "Hasse.ps", "%%EOF"), gif(N + "Hasse.gif", ";");
    pendingRuns.push_back(platform::StartProgram({dot, "-Tps", sourceNow, "-o", ps.drawnInto}));
    pendingRuns.push_back(platform::StartProgram({dot, "-Tgif", sourceNow, "-o", gif.drawnInto}));
    platform::Process &psRun = pendingRuns[0], &gifRun = pendingRuns[1];
    // The PostScript picture is not waited for while the GIF is; then, since it can be put in
    // place only once finished, for as long as the GIF may take at most. A source too large for
    // dot would keep either run going for minutes, past the program's end.
    const double start = platform::clock::MonotonicSeconds();
    bool made = false;
    for (;;) {
      if (!gifRun.Running()) {
        made = gif.DrawnBy(gifRun);
        break;
      }
      if (platform::clock::MonotonicSeconds() - start > PictureWaitSeconds) break;
      Yield();
    }
    if (!made) return CannotPlot();
    while (psRun.Running() && platform::clock::MonotonicSeconds() - start <= PictureWaitSeconds) Yield();
    const bool psMade = !psRun.Running() && ps.DrawnBy(psRun);

    std::string scratch = platform::folders::NewScratchFile("UnnecessaryMarlixFileDeleteMe", ".gif");
    files::CopyFile(gif.drawnInto, scratch);
    HasseScratchPicture = scratch;
    // The pictures of a run go in place with its result files, or are thrown away with them; a
    // replot's go in place now. A PostScript picture dot did not finish leaves the old one.
    const int run = files::PartnerOf(source);
    for (Picture* picture : {&gif, &ps}) {
      if (picture == &ps && !psMade) continue;
      if (run > 0) files::CloseWith(picture->file.number, run);
      else picture->file.Close();
      picture->file.number = 0;
    }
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

void ResetDotRuns() {
  EndAllRuns();
  ForgetScratchPicture();
  PictureWaitSeconds = 10;
}

}  // namespace Form1
