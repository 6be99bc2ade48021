/*
 * Writes the input data as two text files for Praat, a grammar and a list of weighted pairs. The
 * input file is read afresh through the shared Data: LoadedDataKept copies the globals first,
 * ReadOwnCopy moves the result out, and the destructor puts the globals back. The counts are
 * checked before a file is opened, so a refusal leaves no half of the pair. GrammarLines and
 * PairLines build their texts in memory, and SaveAsPraatFiles writes them line by line through
 * SaveStep. A fault or a lack of memory goes to EndFailedSave, which does not return.
 */
#include "input/praat.h"

#include <new>
#include <vector>

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/vbstring.h"
#include "input/digest.h"
#include "input/save_steps.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "startup/current_file.h"

namespace Form1 {

namespace {

using platform::Buttons;
using platform::Icon;
using platform::MsgBox;
namespace files = platform::files;

// Praat holds a violation count in 16 bits.
constexpr int32_t kSmallestPraatCount = -32768, kLargestPraatCount = 32767;

// A text between quotation marks, a quotation mark inside it doubled as Praat reads it.
std::string Quoted(const std::string& text) { return "\"" + vb::Replace(text, "\"", "\"\"") + "\""; }

// A comment runs to the line end, so a line break in it would become data.
std::string Comment(const std::string& text) {
  std::string out = text;
  // Each break character becomes a blank of its own, so "a\r\nb" ends up with two blanks between
  // the letters.
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// Praat takes ".5" for an undefined number: a weight below 1 gets its zero.
std::string Weight(double frequency) {
  // ".5" becomes "0.5". For "-.5" the sign is cut off first, leaving ".5", and "-0" goes in front,
  // giving "-0.5".
  std::string t = num::NumText(frequency);
  if (t.rfind(".", 0) == 0) return "0" + t;
  if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
  return t;
}

// Each count brings its own leading blank, so the result can follow a candidate's closing
// quotation mark directly: counts 0 and 2 give " 0 2". Without constraints it is empty.
std::string Violations(const TableauData& d, const auto& violationOf) {
  std::string out;
  for (int32_t c = 1; c <= d.NumberOfConstraints; ++c) out += " " + std::to_string(violationOf(c));
  return out;
}

// The state a read of the input file changes, kept to be put back, so the loaded data stay as
// they were.
class LoadedDataKept {
 public:
  // Copies rather than moves, so the globals stay whole if memory runs out in here, when the
  // destructor would not run. A further global that a read changes needs a member, a copy here and
  // an assignment in the destructor.
  LoadedDataKept()
      : data_(Data),
        moreThanOneWinner_(MoreThanOneWinner),
        tiedHighestFrequency_(TiedHighestFrequency),
        readWithFirstListedWinners_(ReadWithFirstListedWinners),
        factorialTypologyAlreadyRun_(FactorialTypologyAlreadyRunOnThisFile),
        inputFileDigested_(Module1::InputFileDigested),
        maximumNumberOfConstraints_(Module1::MaximumNumberOfConstraints),
        aPrioriRanking_(Module1::APrioriRanking),
        structuralDescriptionCells_(StructuralDescriptionCells),
        structuralDescriptionRowCount_(StructuralDescriptionRowCount),
        computedWinnerViolations_(ComputedWinnerViolations),
        computedRivalViolations_(ComputedRivalViolations) {}
  // Runs after a failed read or an exception as well as after success. Data is replaced as a
  // whole, so it does not matter that ReadOwnCopy has moved its contents away.
  ~LoadedDataKept() {
    Data = std::move(data_);
    MoreThanOneWinner = moreThanOneWinner_;
    TiedHighestFrequency = tiedHighestFrequency_;
    ReadWithFirstListedWinners = readWithFirstListedWinners_;
    FactorialTypologyAlreadyRunOnThisFile = factorialTypologyAlreadyRun_;
    Module1::InputFileDigested = inputFileDigested_;
    Module1::MaximumNumberOfConstraints = maximumNumberOfConstraints_;
    Module1::APrioriRanking = std::move(aPrioriRanking_);
    StructuralDescriptionCells = std::move(structuralDescriptionCells_);
    StructuralDescriptionRowCount = structuralDescriptionRowCount_;
    ComputedWinnerViolations = std::move(computedWinnerViolations_);
    ComputedRivalViolations = std::move(computedRivalViolations_);
  }
  LoadedDataKept(const LoadedDataKept&) = delete;
  LoadedDataKept& operator=(const LoadedDataKept&) = delete;

 private:
  TableauData data_;
  bool moreThanOneWinner_, tiedHighestFrequency_, readWithFirstListedWinners_, factorialTypologyAlreadyRun_;
  bool inputFileDigested_;
  int32_t maximumNumberOfConstraints_;
  Array2<bool> aPrioriRanking_;
  Array2<std::string> structuralDescriptionCells_;
  int32_t structuralDescriptionRowCount_;
  Array2<int32_t> computedWinnerViolations_;
  Array3<int32_t> computedRivalViolations_;
};

// Reads the current input file into `copy`, each input's first-listed candidate as its winner.
bool ReadOwnCopy(TableauData& copy) {
  LoadedDataKept kept;
  RunControlsDisabled disabled;  // the read yields once
  // The flag holds for this read alone and is cleared even when the read throws. It goes back to
  // false, not to an earlier value.
  struct OrderPreserved {
    OrderPreserved() { PreserveCandidateOrder = true; }
    ~OrderPreserved() { PreserveCandidateOrder = false; }
  };
  bool read;
  {
    OrderPreserved preserved;
    read = DigestTheInputFile(Module1::InputFilePath, Module1::FileName, Module1::FileSuffix);
  }
  // Must come before `kept` is destroyed, which puts the old data back into Data. It happens on a
  // failed read too, so the caller has to go by the result before using `copy`.
  copy = std::move(Data);
  return read;
}

// A count Praat cannot hold is named, and nothing is written.
bool CountsFitPraat(const TableauData& d) {
  // Both limits are allowed: 32767 passes, 32768 does not. The first count that fails shows the
  // message and ends the loops below, so the user sees one message at most.
  auto fits = [&](int32_t count, const std::string& input, const std::string& candidate) {
    if (count >= kSmallestPraatCount && count <= kLargestPraatCount) return true;
    MsgBox("Sorry, Praat cannot hold the violation count " + std::to_string(count) + " of the candidate " +
               candidate + " of the input " + input + ":  its violation counts go from " +
               std::to_string(kSmallestPraatCount) + " to " + std::to_string(kLargestPraatCount) +
               ".  I have not created the Praat files.",
           Buttons::OK, Icon::Exclamation);
    return false;
  };
  for (int32_t f = 1; f <= d.NumberOfForms; ++f) {
    for (int32_t c = 1; c <= d.NumberOfConstraints; ++c)
      if (!fits(d.WinnerViolations(f, c), d.InputForm(f), d.Winner(f))) return false;
    for (int32_t r = 1; r <= d.NumberOfRivals(f); ++r)
      for (int32_t c = 1; c <= d.NumberOfConstraints; ++c)
        if (!fits(d.RivalViolations(f, r, c), d.InputForm(f), d.Rival(f, r))) return false;
  }
  return true;
}

// The winner is held apart from the rivals, so an input with 2 rivals announces 3 candidates: the
// winner as candidate[1], rival 1 as candidate[2] and rival 2 as candidate[3].
std::vector<std::string> GrammarLines(const TableauData& d) {
  std::vector<std::string> out = {"File type = \"ooTextFile\"", "Object class = \"OTGrammar 2\"", "",
                                  "<OptimalityTheory>", "0 ! leak",
                                  std::to_string(d.NumberOfConstraints) + " constraints"};
  for (int32_t c = 1; c <= d.NumberOfConstraints; ++c)
    out.push_back("constraint [" + std::to_string(c) + "]: " + Quoted(d.ConstraintName(c)) + " 0.0 0.0 1 ! " +
                  Comment(d.ConstraintName(c)));
  out.insert(out.end(), {"", "0 fixed rankings", "", std::to_string(d.NumberOfForms) + " tableaus"});
  for (int32_t f = 1; f <= d.NumberOfForms; ++f) {
    out.push_back("input [" + std::to_string(f) + "]: " + Quoted(d.InputForm(f)) + " " +
                  std::to_string(d.NumberOfRivals(f) + 1));
    out.push_back("\tcandidate[1]: " + Quoted(d.Winner(f)) +
                  Violations(d, [&](int32_t c) { return d.WinnerViolations(f, c); }));
    for (int32_t r = 1; r <= d.NumberOfRivals(f); ++r)
      out.push_back("\tcandidate[" + std::to_string(r + 1) + "]: " + Quoted(d.Rival(f, r)) +
                    Violations(d, [&](int32_t c) { return d.RivalViolations(f, r, c); }));
  }
  return out;
}

std::vector<std::string> PairLines(const TableauData& d) {
  // The size line stands before the entries, so the pairs are counted first, by the same rule as
  // the loop below: two inputs with 1 and 2 rivals give 2 + 3 = 5.
  int32_t pairs = 0;
  for (int32_t f = 1; f <= d.NumberOfForms; ++f) pairs += 1 + d.NumberOfRivals(f);
  std::vector<std::string> out = {"File type = \"ooTextFile\"", "Object class = \"PairDistribution\"", "",
                                  "pairs: size = " + std::to_string(pairs)};
  int32_t k = 0;
  auto pair = [&](const std::string& input, const std::string& candidate, double frequency) {
    out.push_back("pairs [" + std::to_string(++k) + "];");
    out.push_back("    string1 = " + Quoted(input));
    out.push_back("    string2 = " + Quoted(candidate));
    out.push_back("    weight = " + Weight(frequency));
  };
  // Inputs and candidates go through Quoted just as in the grammar, so the strings of the two
  // files agree.
  for (int32_t f = 1; f <= d.NumberOfForms; ++f) {
    pair(d.InputForm(f), d.Winner(f), d.WinnerFrequency(f));
    for (int32_t r = 1; r <= d.NumberOfRivals(f); ++r) pair(d.InputForm(f), d.Rival(f, r), d.RivalFrequency(f, r));
  }
  return out;
}

}  // namespace

void SaveAsPraatFiles(std::string& Stem, int32_t& Unused, Array1<std::string>& WinnerList) {
  (void)Unused;
  (void)WinnerList;
  // The stem "Demo" gives "DemoForPraat.OTGrammar.txt", "DemoBackup" gives
  // "DemoBackupForPraat.OTGrammar". Both names are fixed before the read, since Stem can be the
  // very string that the read is handed.
  const std::string ending = vb::LCase(vb::Right(Stem, 6)) == "backup" ? "" : ".txt";
  const std::string grammarName = Stem + "ForPraat.OTGrammar" + ending;
  const std::string pairName = Stem + "ForPraat.PairDistribution" + ending;
  std::string fileName = grammarName;  // the file being opened, for the messages
  int file = 0;
  // The file name and OutputFolder are looked up when a message is made, so it names the file in
  // hand and the folder as it stands then.
  auto step = [&](const std::function<void()>& statement) {
    SaveStep([&] { return Module1::OutputFolder + fileName; }, statement);
  };
  auto writeFile = [&](const std::string& name, const std::vector<std::string>& lines) {
    fileName = name;
    // Each statement is a step of its own, so a retry repeats just the one refused and lines
    // already written are not written twice. The first file is closed before the second opens, so
    // one number serves both.
    step([&] { files::OpenForOutput(file, Module1::OutputFolder + name); });
    for (const std::string& line : lines) step([&] { files::WriteLine(file, line); });
    step([&] { files::Close(file); });
  };

  int number = 0;
  std::string what;
  try {
    step([&] { file = files::FreeFile(); });
    step([&] { CreateAFolderForOutputFiles(); });
    TableauData praat;
    if (!ReadOwnCopy(praat)) {
      // Half-read data would mislead Praat: nothing is written, and the user is told why.
      MsgBox("I have not created the Praat files, since I could not read the input file " +
                 Module1::CurrentFilePath() + ".",
             Buttons::OK, Icon::Exclamation);
      return;
    }
    if (!CountsFitPraat(praat)) return;
    writeFile(grammarName, GrammarLines(praat));
    writeFile(pairName, PairLines(praat));
    MsgBox("Done!  I have created the two necessary Praat-format files, " + grammarName + " and " + pairName +
               ".  They are in the folder " + Module1::OutputFolder + ".",
           Buttons::OK, Icon::None);
    return;
  } catch (const platform::Fault& f) {
    number = f.Number();
    what = f.what();
  } catch (const std::bad_alloc&) {
    number = platform::err::OutOfMemory;
  }
  // Reached only after a caught exception, as the other paths return inside the try block. For a
  // lack of memory `what` is empty.
  EndFailedSave(number, file, fileName, Module1::OutputFolder, what);
}

void mnuSaveAsPraat_Click() {
  if (ARunIsGoing()) return;
  int32_t unused = 0;
  // The winner list merely fills the signature; the winners written come from the fresh read.
  SaveAsPraatFiles(Module1::FileName, unused, Data.Winner);
}

}  // namespace Form1
