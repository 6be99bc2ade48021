/*
 * Gives each test a private temporary folder and a program in its start-up state, then removes
 * both. SetUp makes the folder, points the platform's program, user and scratch folders into it,
 * clears handlers and simulated faults, and resets the program's state. TearDown closes files and
 * resets again before it deletes the folder. The read and write helpers take either an absolute
 * path or a name inside that folder.
 */
#include "support/fixture.h"

#include <cstdlib>
#include <filesystem>

#include "arguments/dot_runs.h"
#include "arguments/fred.h"
#include "core/desktop.h"
#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "gla/window.h"
#include "input/structural_descriptions.h"
#include "input/workbook.h"
#include "maxent/maxent_window.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "ranking/apriori.h"
#include "ranking/bcd.h"
#include "ranking/lfcd.h"
#include "report/mini_tableaux.h"
#include "report/print_tableaux.h"
#include "startup/startup.h"
#include "typology/typology.h"
#include "ui/about_box.h"
#include "ui/draft_printing.h"
#include "ui/hasse_window.h"
#include "ui/html_options.h"

namespace testing_support {

// Runs before and after each test, so a namespace that gains state needs its own reset in this
// list.
void ResetAllState() {
  Module1::Reset();
  Form1::ResetState();
  Form1::ResetControls();
  frmHTMLOptions::Reset();
  MyMaxEnt::Reset();
  frmAboutMarlix::Reset();
  frmHasse::Reset();
  frmPrinting::Reset();
  platform::SetPrinter(nullptr);
  GLA::Reset();
  UseWindowsPrograms::Reset();
  PrintTableaux::Reset();
  PrintMiniTableaux::Reset();
  Form1::ResetStartupState();
  Fred::Reset();
  Form1::ResetDotRuns();
  LowFaithfulnessConstraintDemotion::Reset();
  BCD::Reset();
  APrioriRankings::Reset();
  StructuralDescriptions::Reset();
  FactorialTypology::Reset();
  workbook::SetWorkbookMaker(nullptr);
}

void MarlixTest::SetUp() {
  std::string templ = (std::filesystem::temp_directory_path() / "marlix-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the writable buffer of templ.
  char* made = ::mkdtemp(templ.data());
  // A failure here leaves dir_ empty; gtest then skips the test body but still calls TearDown.
  ASSERT_NE(made, nullptr);
  dir_ = std::string(made) + "/";
  std::filesystem::create_directories(dir_ + "program");
  std::filesystem::create_directories(dir_ + "user");
  std::filesystem::create_directories(dir_ + "scratch");
  platform::folders::SetProgramFolder(dir_ + "program");
  platform::folders::SetUserFolder(dir_ + "user");
  platform::folders::SetScratchFolder(dir_ + "scratch");
  platform::SetEndingThrows(true);
  platform::SetYieldHandler(nullptr);
  platform::SetFaultHandler(nullptr);
  platform::clock::SetWallClock(nullptr);
  // -1 switches a simulation off, whereas 0 is a real setting: a group close simulated with 0 ends
  // before its first rename.
  platform::files::SimulateFullDisk(-1);
  platform::files::SimulateMemoryForReading(-1);
  platform::files::SimulateEndInGroupClose(-1);
  platform::files::SimulateSlowFreeing(false);
  platform::clock::SetMonotonicClock(nullptr);
  platform::random::FixSeed(12345);
  // Has to precede the Module1 assignments below, because it calls Module1::Reset.
  ResetAllState();
  // Nothing a test does may reach the real settings folder.
  Module1::SafePlace = dir_ + "user";
  Module1::ProgramFolder = dir_ + "program";
}

void MarlixTest::TearDown() {
  platform::files::CloseAll();
  ResetAllState();
  // With an error_code, remove_all reports a failed deletion there instead of throwing out of
  // TearDown.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

// Looks at the folder itself, not its subfolders. The map sorts by name, so two results compare
// equal whatever order the directory is read in.
std::map<std::string, std::string> FolderContents(const std::string& folder, Hidden hidden) {
  std::map<std::string, std::string> all;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && (hidden == Hidden::Included || name[0] != '.'))
      all[name] = platform::files::ReadAllBytes(e.path().string());
  }
  return all;
}

void MarlixTest::WriteFile(const std::string& name, const std::string& bytes) const {
  // rfind with position 0 only tests the first character: "/x/a.txt" is used as given, "a.txt"
  // goes into dir_.
  platform::files::WriteAllBytes(name.rfind('/', 0) == 0 ? name : dir_ + name, bytes);
}

std::string MarlixTest::ReadFile(const std::string& path) const {
  return platform::files::ReadAllBytes(path.rfind('/', 0) == 0 ? path : dir_ + path);
}

std::vector<std::string> MarlixTest::ReadLines(const std::string& path) const {
  // "a\r\n\r\nb" gives "a", "" and "b"; an empty file gives no lines.
  std::string all = ReadFile(path);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < all.size()) {
    std::size_t e = all.find("\r\n", i);
    if (e == std::string::npos) {
      lines.push_back(all.substr(i));
      break;
    }
    lines.push_back(all.substr(i, e - i));
    i = e + 2;
  }
  return lines;
}

}  // namespace testing_support
