/*
 * Builds the probability table once from the error function and serves lookups by difference.
 * Differences are stepped in hundredths, each is turned into rounded text, and a new row begins
 * where that text changes. The rows are then copied into the shared one-based arrays, which the
 * lookup scans in ascending order.
 */
#include "gla/probability_table.h"

#include <cmath>
#include <vector>

namespace GLA {

platform::Array1<double> ProbabilityThreshold;
platform::Array1<std::string> ProbabilityText;

namespace {

// p rounded half up to 3 decimals below 0.9985, 4 below 0.99985, 5 below 0.999985, else 6;
// "0." and the digits without trailing zeros. Built from whole numbers: no locale reaches it.
std::string ProbabilityTextOf(double p) {
  int decimals = p < 0.9985 ? 3 : p < 0.99985 ? 4 : p < 0.999985 ? 5 : 6;
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // For p = 0.5 the scale is 1000 and m is 500, which becomes "0.5" once the zeros are cut. A p of
  // 0.9999996 rounds up to the full scale and returns "1" below.
  long long m = static_cast<long long>(std::floor(p * static_cast<double>(scale) + 0.5));
  if (m >= scale) return "1";
  std::string digits = std::to_string(m);
  // Leading zeros lost in the whole number are put back: 50 at three decimals becomes "050", then
  // "0.05".
  digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits.empty() ? "0" : "0." + digits;
}

struct Row {
  double threshold;
  std::string text;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    std::vector<Row> out;
    // The differences 0.00 .. 13.22 in hundredths; a row starts wherever the text changes.
    for (int k = 0; k <= 1322; ++k) {
      const double d = k / 100.0;
      // Two independent noises of deviation 2 differ with deviation sqrt(8), and dividing d by
      // sqrt(2) times that gives d / 4.
      std::string text = ProbabilityTextOf((1 + std::erf(d / 4)) / 2);
      if (out.empty() || out.back().text != text) out.push_back({d, std::move(text)});
    }
    out.push_back({1323 / 100.0, ">.999999"});
    return out;
  }();
  return rows;
}

}  // namespace

void LookUpProbabilities() {
  const std::vector<Row>& rows = Rows();
  const int32_t n = static_cast<int32_t>(rows.size());
  ProbabilityThreshold.ReDim(n);
  ProbabilityText.ReDim(n);
  for (int32_t r = 1; r <= n; ++r) {
    ProbabilityThreshold(r) = rows[static_cast<std::size_t>(r - 1)].threshold;
    ProbabilityText(r) = rows[static_cast<std::size_t>(r - 1)].text;
  }
}

int32_t ProbabilityRow(double d, int32_t limit) {
  // A lookup made before any explicit fill still works, because the empty table is filled here.
  if (ProbabilityThreshold.UBound() < 1) LookUpProbabilities();
  if (limit > ProbabilityThreshold.UBound()) limit = ProbabilityThreshold.UBound();
  for (int32_t r = 1; r <= limit; ++r)
    if (ProbabilityThreshold(r) > d) return r;
  return 0;
}

}  // namespace GLA
