/*
 * Writes the tableaux as a tab-separated text file in the order they are handed over; no sorting
 * happens here. SaveSortedInputFile opens the file, has WriteRows fill it and closes it on success
 * and on failure alike. Two heading rows with the constraints' names and abbreviations come first,
 * then for each form the winner's row and its rivals' rows.
 */
#include "report/sorted_copy.h"

#include "core/numbers.h"
#include "core/state.h"
#include "platform/files.h"

namespace files = platform::files;
using platform::Array1;
using platform::Array2;
using platform::Array3;

namespace PrintTableaux {

namespace {
// A tab and the number as a print item; nothing after the tab when it is 0.
std::string Cell(double value) { return value == 0 ? "\t" : "\t" + num::PrintItem(value); }

void WriteRows(int file, int32_t NumberOfConstraints, const Array1<std::string>& TableauConstraintName,
               const Array1<std::string>& TableauAbbrev, int32_t NumberOfForms, const Array1<std::string>& InputForm,
               const Array1<std::string>& Winner, const Array2<int32_t>& TableauWinnerViolations,
               const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& TableauRival,
               const Array3<int32_t>& TableauRivalViolations, const Array1<double>& WinnerFrequency,
               const Array2<double>& RivalFrequency) {
  // Two tabs here and one before each name put the first constraint in the fourth column, after
  // input, candidate and frequency.
  std::string names = "\t\t", abbrevs = "\t\t";
  for (int c = 1; c <= NumberOfConstraints; ++c) {
    names += "\t" + TableauConstraintName(c);
    abbrevs += "\t" + TableauAbbrev(c);
  }
  files::WriteLine(file, names);
  files::WriteLine(file, abbrevs);

  for (int f = 1; f <= NumberOfForms; ++f) {
    // Cell brings its own tab, so a zero still takes up a field and later columns stay in line:
    // violations 0 and 1 give an empty field, then 1.
    std::string row = InputForm(f) + "\t" + Winner(f) + Cell(WinnerFrequency(f));
    for (int c = 1; c <= NumberOfConstraints; ++c) row += Cell(TableauWinnerViolations(f, c));
    files::WriteLine(file, row);
    for (int r = 1; r <= NumberOfRivals(f); ++r) {
      // The input field stays empty for rivals, so a filled one marks where a form begins.
      row = "\t" + TableauRival(f, r) + Cell(RivalFrequency(f, r));
      for (int c = 1; c <= NumberOfConstraints; ++c) row += Cell(TableauRivalViolations(f, r, c));
      files::WriteLine(file, row);
    }
  }
}

}  // namespace

void SaveSortedInputFile(int32_t NumberOfConstraints, const Array1<std::string>& TableauConstraintName,
                         const Array1<std::string>& TableauAbbrev, const Array1<int32_t>& /*TableauStratum*/,
                         int32_t NumberOfForms, const Array1<std::string>& InputForm,
                         const Array1<std::string>& Winner, const Array2<int32_t>& TableauWinnerViolations,
                         const Array1<int32_t>& NumberOfRivals, const Array2<std::string>& TableauRival,
                         const Array3<int32_t>& TableauRivalViolations, const Array1<double>& WinnerFrequency,
                         const Array2<double>& RivalFrequency) {
  const int file = files::FreeFile();
  // Opened outside the try: if this fails, there is nothing to close.
  files::OpenForOutput(file, Module1::OutputFolder + Module1::FileName + "Sorted.txt");
  try {
    WriteRows(file, NumberOfConstraints, TableauConstraintName, TableauAbbrev, NumberOfForms, InputForm, Winner,
              TableauWinnerViolations, NumberOfRivals, TableauRival, TableauRivalViolations, WinnerFrequency,
              RivalFrequency);
  } catch (...) {
    files::Close(file);  // what was written stays; the number is freed
    throw;
  }
  // Closed at once and not handed to HoldSideFile, so this file does not wait for the run's result
  // files.
  files::Close(file);
}

}  // namespace PrintTableaux

