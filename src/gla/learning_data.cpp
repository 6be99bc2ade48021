/*
 * Prepares the data the learner draws from, either as sampling intervals or as a list with one
 * token per observation. The winner has to be in slot 0 first, because the later loops over
 * candidates start at 0 and read CandidateFrequency. Both forms come from those frequencies, and
 * the shuffle then reorders the token list in place.
 */
#include "gla/learning_data.h"

#include <cmath>

#include "gla/gla_state.h"
#include "platform/msgbox.h"

namespace GLA {

namespace {
// More tokens than this would exhaust memory: such data are learned by sampling, as non-whole
// frequencies are.
constexpr double kMostTokens = 100'000'000;
}  // namespace

void InstallWinnerAsRival() {
  for (int32_t i = 1; i <= NumberOfForms; ++i) {
    CandidateFrequency(i, 0) = WinnerFrequency(i);
    Rival(i, 0) = Winner(i);
    for (int32_t c = 1; c <= NumberOfConstraints; ++c) RivalViolations(i, 0, c) = WinnerViolations(i, c);
    for (int32_t j = 1; j <= NumberOfRivals(i); ++j) CandidateFrequency(i, j) = RivalFrequency(i, j);
  }
}

void FrequencyThresholds() {
  double total = 0;
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j) total += CandidateFrequency(i, j);
  double running = 0;
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j) {
      // A skipped candidate leaves the running bound where it was: frequencies 3, 0 and 1 give the
      // intervals 0 to 0.75 and 0.75 to 1. When all frequencies are 0, the division by total is
      // never reached.
      if (!(CandidateFrequency(i, j) > 0)) continue;
      RelativeFrequency(i, j) = CandidateFrequency(i, j) / total;
      FrequencyInterval(i, j, 0) = running;
      FrequencyInterval(i, j, 1) = running + RelativeFrequency(i, j);
      running = running + RelativeFrequency(i, j);
    }
}

void FormDataPresentationArray() {
  NumberOfDataTokens = 0;
  DataPresentationArray.assign(1, Token{});
  double total = 0;
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j) {
      const double f = CandidateFrequency(i, j);
      // Every frequency is checked before the first token is stored, so a refusal leaves just the
      // unused slot 0 and the count -1, never a partial list.
      if (f != std::floor(f) || total + f > kMostTokens) {
        platform::MsgBox("Caution:  you've requested exact frequency matching, but Marlix can do this only if "
                         "frequencies are all whole numbers.  Please fix your input file first if you want to use "
                         "this method.  When you click ok, Marlix will proceed with inexact frequency matching.",
                         platform::Buttons::OK, platform::Icon::Exclamation);
        NumberOfDataTokens = -1;
        DataPresentationArray.assign(1, Token{});
        return;
      }
      total += f > 0 ? f : 0;
    }
  DataPresentationArray.reserve(static_cast<std::size_t>(total) + 1);
  for (int32_t i = 1; i <= NumberOfForms; ++i)
    for (int32_t j = 0; j <= NumberOfRivals(i); ++j)
      for (double k = 1; k <= CandidateFrequency(i, j); ++k) {
        DataPresentationArray.push_back(Token{i, j});
        ++NumberOfDataTokens;
      }
}

void ShuffleDataPresentationArray() {
  for (int32_t i = 1; i <= NumberOfDataTokens; ++i) {
    const double u = UniformNumber();
    // With 10 tokens, a draw of 0.25 gives floor(2.5) + 1 = 3. Tokens start at index 1, and the
    // cap below keeps a draw of 1 from running past the last one.
    const auto k = static_cast<int32_t>(std::floor(u * NumberOfDataTokens)) + 1;
    std::swap(DataPresentationArray[i], DataPresentationArray[k > NumberOfDataTokens ? NumberOfDataTokens : k]);
  }
}

}  // namespace GLA
