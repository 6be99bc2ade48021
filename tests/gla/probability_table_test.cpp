// The table of ranking probabilities: its rows where the text changes, and the lookups with their
// two limits.
#include "gla/probability_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pins the table that turns a difference in ranking values into a probability text, and the search
// through it. LookUpProbabilities must fill the table before a row is read. The steps are uneven:
// row 253 stands at 2.52 and row 254 at 2.54.
TEST(ProbabilityTable, TheRowsWhereTheTextChanges) {
  GLA::LookUpProbabilities();
  ASSERT_EQ(GLA::ProbabilityThreshold.UBound(), 481);
  struct Row {
    int32_t row;
    double threshold;
    const char* text;
  };
  const Row rows[] = {{1, 0.00, "0.5"},      {2, 0.01, "0.501"},     {3, 0.02, "0.503"},
                      {8, 0.07, "0.51"},     {73, 0.72, "0.6"},      {253, 2.52, "0.814"},
                      {254, 2.54, "0.815"},  {388, 4.62, "0.949"},   {389, 4.64, "0.95"},
                      {437, 7.94, "0.998"},  {438, 8.40, "0.9985"},  {443, 8.70, "0.999"},
                      {452, 10.23, "0.99985"}, {466, 11.81, "0.999985"}, {480, 13.22, "0.999999"},
                      {481, 13.23, ">.999999"}};
  for (const Row& r : rows) {
    // The comparison is exact, so thresholds accumulated by repeated addition could fail here
    // through rounding.
    EXPECT_EQ(GLA::ProbabilityThreshold(r.row), r.threshold) << "row " << r.row;
    EXPECT_EQ(GLA::ProbabilityText(r.row), r.text) << "row " << r.row;
  }
  // Filling it again changes nothing.
  GLA::LookUpProbabilities();
  EXPECT_EQ(GLA::ProbabilityText(254), "0.815");
}

// The threshold must be strictly greater than the difference: 0 skips row 1 and takes row 2,
// "0.501". At 8.70 a limit of 443 finds nothing, since that row is itself 8.70, while a limit of
// 481 goes on to "0.9991".
TEST(ProbabilityTable, ALookupTakesTheFirstRowAboveTheDifference) {
  GLA::LookUpProbabilities();
  struct Case {
    double d;
    int32_t limit;
    const char* text;  // "" when no row up to the limit is found
  };
  const Case cases[] = {
      {0, 481, "0.501"},    {0.01, 481, "0.503"}, {1, 481, "0.639"},    {4.61, 481, "0.949"},
      {4.62, 481, "0.95"},  {8.69, 443, "0.999"}, {8.70, 443, ""},      {8.70, 481, "0.9991"},
      {13.22, 481, ">.999999"}, {13.23, 481, ""}, {40, 481, ""},
  };
  for (const Case& c : cases) {
    const int32_t row = GLA::ProbabilityRow(c.d, c.limit);
    // Row 0 means that no row was found, so it is never used as an index.
    EXPECT_EQ(row == 0 ? std::string() : GLA::ProbabilityText(row), c.text) << c.d << " up to " << c.limit;
  }
}

}  // namespace
