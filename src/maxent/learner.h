// The Maximum Entropy learner's engine: weights fitted to the candidates' frequencies by
// Generalized Iterative Scaling, within limits. Plain data in, weights and predictions out; the
// window supplies the cancel flag, the limits and the progress display through callbacks.
//
// The candidates of all inputs lie one after another (candidate 0 of each input is its winner),
// and each candidate's violations are one contiguous row of doubles, so that a cycle is two
// straight passes over memory.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace maxent {

// A value that is not finite, or a division with nothing to divide by: the run cannot go on.
// Constraint and Input are the constraint and input concerned (from 1) and Cycle the cycle that
// stopped, 0 for none.
struct LearningStopped : std::runtime_error {
  enum class Why { NoExpectedViolations, NoViolations, WeightNotFinite, HarmonyNotFinite, LogProbabilityNotFinite };
  LearningStopped(Why why, int32_t constraint)
      : std::runtime_error("learning stopped"), Reason(why), Constraint(constraint) {}
  Why Reason;
  int32_t Constraint;
  int32_t Input = 0;
  int32_t Cycle = 0;
};

class Learner {
 public:
  // Input i (1-based) has the candidates 0..rivals; Violation(i, j, k) and Frequency(i, j) are
  // read once here.
  struct Source {
    int32_t NumberOfForms = 0, NumberOfConstraints = 0;
    std::function<int32_t(int32_t i)> NumberOfRivals;
    std::function<double(int32_t i, int32_t j)> Frequency;
    std::function<int32_t(int32_t i, int32_t j, int32_t k)> Violation;
  };
  explicit Learner(const Source& data);

  // The preparation, in the order a run takes it.
  // False when the total frequency is 0 (nothing can be learned).
  bool CalculateObservedProportions();
  void CalculateObservedViolations();
  void InitialWeights(double WeightMaximum);
  void CalculateSlowingFactor();

  // One cycle: predictions and expected violations with the weights as they stand, then every
  // weight with observed violations moved, and every weight clamped to the limits (minimum
  // first). Throws LearningStopped when an update is not finite; the weights are then those of
  // the cycle before.
  void Cycle(double WeightMinimum, double WeightMaximum);

  // Predicted probabilities of the given weights, computed relative to each input's smallest
  // harmony so that no score overflows and no input's scores all vanish. A harmony that is not
  // finite (weights too large for a double) throws LearningStopped.
  void CalculatePredictedRivalProportions(const std::vector<double>& weights);
  // The log probability of the observed frequencies under the weights (no multinomial constant);
  // never positive, and finite whenever the harmonies are.
  double LogProbabilityOfData(const std::vector<double>& weights) const;
  // The sum over constraints of (expected - observed) squared, with the expected totals of the
  // last cycle.
  double Slope() const;

  int32_t NumberOfForms() const { return forms_; }
  int32_t NumberOfConstraints() const { return constraints_; }
  int32_t NumberOfCandidates(int32_t i) const { return first_[i] - first_[i - 1]; }  // rivals + 1

  // Indexed as the window's arrays are: i from 1, j from 0 (the winner), k from 1.
  double Frequency(int32_t i, int32_t j) const { return frequency_[At(i, j)]; }
  double Violations(int32_t i, int32_t j, int32_t k) const {
    return violations_[static_cast<std::size_t>(At(i, j)) * constraints_ + (k - 1)];
  }
  double ObservedProportion(int32_t i, int32_t j) const { return observed_[At(i, j)]; }
  double PredictedProportion(int32_t i, int32_t j) const { return predicted_[At(i, j)]; }
  double InputFrequencyTotal(int32_t i) const { return total_[i - 1]; }
  double TotalFrequency() const { return totalFrequency_; }
  double SlowingFactor() const { return slowingFactor_; }
  // Weights, observed and expected totals, 0-based by constraint (k - 1).
  const std::vector<double>& Weight() const { return weight_; }
  std::vector<double>& Weight() { return weight_; }
  const std::vector<double>& ObservedViolations() const { return observedViolations_; }
  const std::vector<double>& ExpectedViolations() const { return expectedViolations_; }
  // The harmony of a candidate under the given weights.
  double Harmony(int32_t i, int32_t j, const std::vector<double>& weights) const;

  // The learning loop: `cycles` cycles, each begun only while going() holds; after every 100th,
  // everyHundredth(cycle) (the progress display and the yield). The limits are read at every
  // cycle. True when every cycle ran.
  bool Learn(int32_t cycles, const std::function<bool()>& going,
             const std::function<double()>& WeightMinimum, const std::function<double()>& WeightMaximum,
             const std::function<void(int32_t cycle)>& everyHundredth);

 private:
  int32_t At(int32_t i, int32_t j) const { return first_[i - 1] + j; }
  void CalculateExpectedViolations();

  int32_t forms_ = 0, constraints_ = 0;
  std::vector<int32_t> first_;       // forms + 1 offsets: input i's candidates are first_[i-1]..first_[i]-1
  std::vector<double> frequency_;    // per candidate
  std::vector<double> violations_;   // per candidate, one row of constraints_ values
  std::vector<double> total_;        // per input
  std::vector<double> observed_, predicted_;
  std::vector<double> harmony_;      // scratch: per candidate
  std::vector<double> next_;         // scratch: the weights a cycle is computing
  std::vector<double> weight_, observedViolations_, expectedViolations_;
  double totalFrequency_ = 0, slowingFactor_ = 0;
};

}  // namespace maxent
