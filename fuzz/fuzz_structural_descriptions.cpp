// Feeds arbitrary text to the structural descriptions as a workbook's rows: each line is a row,
// tabs part its cells (input form, candidate, then one cell per constraint); the first line holds
// the constraint names. Every box is answered; ending the program is a normal outcome.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/form1_state.h"
#include "core/state.h"
#include "harness.h"
#include "input/workbook_reader.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kRows = 40, kConstraints = 6;

std::vector<std::string> Split(std::string_view text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(at, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Module1::Reset();
  Form1::ResetState();
  Module1::ProgramFolder = fuzz::folder + "program";
  Module1::SafePlace = fuzz::folder + "user";
  fuzz::boxes->Clear();

  const std::string text = platform::text::DecodeFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> lines = Split(text, '\n');
  if (lines.size() > kRows + 1) lines.resize(kRows + 1);
  std::vector<std::string> names = Split(lines[0], '\t');
  if (names.size() > kConstraints) names.resize(kConstraints);
  const int32_t constraints = static_cast<int32_t>(names.size());
  const int32_t rows = static_cast<int32_t>(lines.size()) - 1;

  // Every row a candidate; a row with an input form starts a tableau, whose first candidate wins.
  TableauData& d = Form1::Data;
  d.ConstraintName.ReDim(constraints);
  d.Abbrev.ReDim(constraints);
  d.NumberOfConstraints = constraints;
  for (int32_t k = 1; k <= constraints; ++k) d.ConstraintName(k) = d.Abbrev(k) = names[k - 1];
  d.InputForm.ReDim(rows + 1);
  d.Winner.ReDim(rows + 1);
  d.NumberOfRivals.ReDim(rows + 1);
  d.Rival.ReDim(rows + 1, rows + 1);
  d.WinnerViolations.ReDim(rows + 1, constraints);
  d.RivalViolations.ReDim(rows + 1, rows + 1, constraints);
  Form1::StructuralDescriptionRowCount = rows;
  Form1::StructuralDescriptionCells.ReDim(constraints, rows);
  d.NumberOfForms = 0;
  for (int32_t r = 1; r <= rows; ++r) {
    std::vector<std::string> cells = Split(lines[r], '\t');
    cells.resize(2 + kConstraints);
    for (int32_t k = 1; k <= constraints; ++k) Form1::StructuralDescriptionCells(k, r) = cells[1 + k];
    if (!cells[0].empty() || d.NumberOfForms == 0) {
      ++d.NumberOfForms;
      d.InputForm(d.NumberOfForms) = cells[0];
      d.Winner(d.NumberOfForms) = cells[1];
    } else {
      d.Rival(d.NumberOfForms, ++d.NumberOfRivals(d.NumberOfForms)) = cells[1];
    }
  }
  try {
    Form1::TakeViolationsFromStructuralDescriptions();
  } catch (const platform::ProgramEnded&) {
  }
  platform::files::CloseAll();
  return 0;
}
