// The progress box of the GLA window and the two history files: <name>History.xls (the ranking
// values every 200 trials) and <name>FullHistory.xls (every change with the error that made it,
// and every a priori adjustment). Both are tab-separated text.
#pragma once
#include <cstdint>
#include <string>

namespace GLA {

// The progress box: cleared, or one more line printed into it.
void ClearProgressBox();
void PrintInProgressBox(const std::string& line);

// Redraws the box: trials completed, the stage's plasticity and noise, the ranking values.
void GLAReportProgress(int32_t CycleIndex, double PlastMark, double PlastFaith, double NoiseMark, double NoiseFaith);

// The header lines of the two files (written when the preliminaries open them).
void WriteHistoryHeader();
void WriteFullHistoryHeader();
// A row of the current ranking values into <name>History.xls.
void WriteHistoryRow();
// The "(Initial)" row of the full history, when it is open.
void RecordInitialRankingValues();

// Full-history rows. `amount`/`value` per constraint (index 1..N); `changed` 1 promoted, -1
// demoted, 0 unchanged. One row for a whole error without a priori rankings:
void WriteFullHistoryErrorRow(int32_t form, int32_t output, int32_t heard, const int8_t* changed,
                              const double* plasticity);
// One row for one change while a priori rankings are in effect.
void WriteFullHistoryChangeRow(int32_t form, int32_t output, int32_t heard, int32_t constraint, double amount);
// The row of an a priori adjustment of the pair (higher over lower): `raised` names the moved one.
void WriteFullHistoryAPrioriRow(int32_t higher, int32_t lower, bool raised, double change);

}  // namespace GLA
