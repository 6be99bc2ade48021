#include "input/tab_copies.h"

#include <algorithm>
#include <charconv>
#include <new>

#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "input/digest.h"
#include "input/save_steps.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "startup/current_file.h"

namespace Form1 {

namespace {

namespace files = platform::files;

// A frequency or violation count as its cell: empty for 0, else the print item (" 2 ", " .5 ", "-1 ").
std::string Cell(double x) { return x == 0 ? std::string() : num::PrintItem(x); }

// A candidate's row: the first cell, the candidate, the frequency and the violation counts, each
// after a tab, written in place into room made for the longest it can be.
std::string CandidateRow(const std::string& first, const std::string& candidate, double frequency,
                         const auto& violationOf, int32_t constraints) {
  const std::string frequencyCell = Cell(frequency);
  constexpr std::size_t kCountRoom = 14;  // a tab, a blank, up to eleven characters of an int32, a blank
  std::string row(first.size() + candidate.size() + frequencyCell.size() + 2 +
                      static_cast<std::size_t>(constraints > 0 ? constraints : 0) * kCountRoom,
                  '\0');
  char* p = row.data();
  auto put = [&](const std::string& text) { p = std::copy(text.begin(), text.end(), p); };
  put(first);
  *p++ = '\t';
  put(candidate);
  *p++ = '\t';
  put(frequencyCell);
  for (int32_t c = 1; c <= constraints; ++c) {
    // An empty cell for 0, else the print item: " 2 ", "-1 ".
    *p++ = '\t';
    const int32_t x = violationOf(c);
    if (x == 0) continue;
    if (x > 0) *p++ = ' ';
    p = std::to_chars(p, p + 11, x).ptr;
    *p++ = ' ';
  }
  row.resize(static_cast<std::size_t>(p - row.data()));
  return row;
}

}  // namespace

void SaveAsTabDelimitedTextFile(std::string& Stem, int32_t& Unused, Array1<std::string>& WinnerList) {
  (void)Unused;
  const TableauData& d = Data;
  std::string folder;
  int file = 0;
  auto step = [&](const std::function<void()>& statement) {
    SaveStep([&] { return folder + Stem + ".txt"; }, statement);
  };
  int number = 0;
  std::string what;
  try {
    step([&] { file = files::FreeFile(); });
    step([&] { CreateAFolderForOutputFiles(); });
    folder = vb::LCase(vb::Right(Stem, 6)) == "backup" ? Module1::OutputFolder : Module1::InputFilePath;
    const std::string target = folder + Stem + ".txt";
    step([&] { files::OpenForOutput(file, target); });

    std::string names = "\t\t", abbrevs = "\t\t";
    for (int32_t c = 1; c <= d.NumberOfConstraints; ++c) {
      names += "\t" + d.ConstraintName(c);
      abbrevs += "\t" + d.Abbrev(c);
    }
    step([&] { files::WriteLine(file, names); });
    step([&] { files::WriteLine(file, abbrevs); });
    for (int32_t f = 1; f <= d.NumberOfForms; ++f) {
      std::string row = CandidateRow(
          d.InputForm(f), WinnerList(f), d.WinnerFrequency(f), [&](int32_t c) { return d.WinnerViolations(f, c); },
          d.NumberOfConstraints);
      step([&] { files::WriteLine(file, row); });
      for (int32_t r = 1; r <= d.NumberOfRivals(f); ++r) {
        // The rival's whole row at once, its last count checked.
        if (d.NumberOfConstraints >= 1) d.RivalViolations(f, r, d.NumberOfConstraints);
        const int32_t* violations = d.NumberOfConstraints >= 1 ? d.RivalViolations.Row(f, r) : nullptr;
        row = CandidateRow(
            "", d.Rival(f, r), d.RivalFrequency(f, r), [&](int32_t c) { return violations[c]; },
            d.NumberOfConstraints);
        step([&] { files::WriteLine(file, row); });
      }
    }
    step([&] { files::Close(file); });
    return;
  } catch (const platform::Fault& f) {
    number = f.Number();
    what = f.what();
  } catch (const std::bad_alloc&) {
    number = platform::err::OutOfMemory;
  }
  EndFailedSave(number, file, Stem + ".txt", folder, what);
}

void mnuSaveAsTxt_Click() {
  if (ARunIsGoing()) return;
  // Never write over the input file with empty data or with another file's data. A tab-delimited
  // input is itself the file written: it is read again first, so changes made to it outside since
  // it was read (an edit not yet reloaded) are kept, never replaced by the older data.
  if (!Module1::InputFileDigested || Module1::FileSuffix == ".txt") {
    if (!DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix)) return;
    Module1::InputFileDigested = true;
  }
  if (Data.NumberOfConstraints == 0 || Data.NumberOfForms == 0) return;
  int32_t unused = 0;
  SaveAsTabDelimitedTextFile(Module1::FileName, unused, Data.Winner);
}

}  // namespace Form1
