// The close of a completed run's report: the Hasse picture, "Testing the Grammar:  Details" and
// "Parameter Values Used by the GLA".
#include <string>

#include "arguments/dot_runs.h"
#include "core/numbers.h"
#include "core/state.h"
#include "gla/after_learning.h"
#include "gla/gla_state.h"
#include "gla/report.h"
#include "gla/window.h"
#include "report/result_files.h"
#include "report/table.h"

namespace GLA {

namespace {

// Sends one paragraph to all three report files, using the shared file numbers.
void ParagraphAll(const std::string& text) { Module1::PrintParagraph(DocFile, TmpFile, HTMFile, text); }

std::string SmallCaps(const std::string& text) { return Module1::SmallCapsStart + text + Module1::SmallCapsEnd; }

// Choice 1 means a uniform start, so one sentence replaces the table. Otherwise the rows follow
// the initial values from RankedOrder, not the final ones, and the final value beside each shows
// how far learning moved it.
void PrintInitialRankings() {
  const int32_t N = NumberOfConstraints;
  if (InitialRankingChoice == 1) {
    ParagraphAll("Initial Rankings");
    ParagraphAll("All constraints started out at the default value of 100.");
    return;
  }
  const Array1<int32_t> order = RankedOrder(InitialRankingValue, N);
  ParagraphAll("Initial Rankings (final rankings also shown)");
  Module1::WriteLine(DocFile, "\\ts3");
  Module1::WriteLine(DocFile, "Constraint\tInitial Ranking\tFinal Ranking");
  // The first index is the column and the second the row; the extra row holds the headings, so
  // constraint i of the order lands in row i + 1.
  platform::Array2<std::string> table(3, N + 1);
  table(1, 1) = "Constraint)";
  table(2, 1) = "Initial Ranking";
  table(3, 1) = "Final Ranking";
  for (int32_t i = 1; i <= N; ++i) {
    const int32_t c = order(i);
    const std::string initial = num::ThreeDecPlaces(InitialRankingValue(c));
    const std::string final = num::ThreeDecPlaces(RankingValue(c));
    Module1::WriteLine(DocFile, SmallCaps(ConstraintName(c)) + "\t" + initial + "\t" + final);
    table(1, i + 1) = ConstraintName(c);
    table(2, i + 1) = initial;
    table(3, i + 1) = final;
  }
  Module1::WriteLine(DocFile, "\\te");
  // The document already has its own copy with small capitals from the loop, so -1 keeps this
  // table to the other two files.
  s::PrintTable(-1, TmpFile, HTMFile, table, true, false, true);
}

// One row for each stage under a heading row, so stage s is in row s + 1. Unlike the rankings
// table, this one has no special lettering, and a single PrintTable call with DocFile serves all
// three files.
void PrintSchedule() {
  ParagraphAll("Schedule for GLA Parameters");
  platform::Array2<std::string> table(6, NumberOfStages + 1);
  const char* heads[] = {"Stage", "Trials", "PlastMark", "PlastFaith", "NoiseMark", "NoiseFaith"};
  // The table counts columns from 1 and the C array from 0.
  for (int32_t k = 1; k <= 6; ++k) table(k, 1) = heads[k - 1];
  for (int32_t s = 1; s <= NumberOfStages; ++s) {
    table(1, s + 1) = std::to_string(s);
    table(2, s + 1) = std::to_string(TrialsInStage(s));
    table(3, s + 1) = num::ThreeDecPlaces(PlastMark(s));
    table(4, s + 1) = num::ThreeDecPlaces(PlastFaith(s));
    table(5, s + 1) = num::ThreeDecPlaces(NoiseMark(s));
    table(6, s + 1) = num::ThreeDecPlaces(NoiseFaith(s));
  }
  s::PrintTable(DocFile, TmpFile, HTMFile, table, true, false, true);
}

}  // namespace

// Relies on results left by earlier steps: the test must have set GrammarTestError and
// TotalCandidates, and learning must have set LearningTime. The average error is the total as a
// percentage spread over the candidates: a total of 0.5 over 20 candidates gives 2.5 percent.
void PrintFinalDetails() {
  // Goes to the document and the HTML file only; the plain text file gets no picture.
  Form1::InsertHasseDiagramIntoOutputFile(DocFile, HTMFile);
  Module1::WriteLine(DocFile);

  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Testing the Grammar:  Details");
  ParagraphAll("The grammar was tested for " + std::to_string(Module1::CyclesToTest) + " cycles.");
  // A test always has candidates: data without any never reach a run.
  ParagraphAll("Average error per candidate:  " +
               num::ThreeDecPlaces(GrammarTestError * 100 / TotalCandidates) + " percent");
  // LearningTime is in seconds, so 90 is reported as one and a half minutes.
  ParagraphAll("Learning time:  " + num::ThreeDecPlaces(LearningTime / 60.0f) + " minutes");
  Module1::WriteLine(DocFile);
  Module1::WriteLine(TmpFile);

  Module1::PrintSectionHeading(DocFile, TmpFile, HTMFile, "Parameter Values Used by the GLA");
  PrintInitialRankings();
  PrintSchedule();
  Module1::WriteLine(TmpFile);
  ParagraphAll("There were a total of " + std::to_string(TotalLearningTrials) + " learning trials.");
  // This and the next note appear only for a ticked option, read from the menu as it stands when
  // the report is printed.
  if (mnuExactProportions.Checked()) {
    Module1::WriteLine(DocFile);
    ParagraphAll("Data were presented non-stochastically, in exact proportions to their PARAfrequencies in the "
                 "input file.");
  }
  if (mnuMagri.Checked()) {
    Module1::WriteLine(DocFile);
    ParagraphAll("The Magri update rule was employed.");
  }
}

}  // namespace GLA
