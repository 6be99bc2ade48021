/*
 * Fits constraint weights by repeatedly comparing the violations observed in the data with those
 * the current weights predict. The constructor copies the source into flat arrays; the preparation
 * then derives totals, starting weights and the slowing factor, which Cycle relies on. Each cycle
 * turns weights into harmonies, harmonies into probabilities, probabilities into expected
 * violations, and these into new weights. Learn repeats this and adds the cycle number to a
 * LearningStopped that passes through.
 */
#include "maxent/learner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace maxent {

namespace {

// Four partial sums, so the additions of one row need not wait for each other.
double Dot(const double* row, const double* w, int32_t n) {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int32_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += row[k] * w[k];
    s1 += row[k + 1] * w[k + 1];
    s2 += row[k + 2] * w[k + 2];
    s3 += row[k + 3] * w[k + 3];
  }
  // Takes the columns left over when n is no multiple of four: for n = 10 the loop above covers 0
  // to 7 and this one 8 and 9.
  for (; k < n; ++k) s0 += row[k] * w[k];
  return (s0 + s1) + (s2 + s3);
}

}  // namespace

Learner::Learner(const Source& data) : forms_(data.NumberOfForms), constraints_(data.NumberOfConstraints) {
  first_.assign(static_cast<std::size_t>(forms_) + 1, 0);
  // The extra 1 is the winner, candidate 0. Inputs with 2 and 1 rivals give the offsets 0, 3, 5,
  // so candidate 1 of input 2 lies at 4.
  for (int32_t i = 1; i <= forms_; ++i) first_[i] = first_[i - 1] + data.NumberOfRivals(i) + 1;
  const std::size_t candidates = static_cast<std::size_t>(first_[forms_]);
  frequency_.assign(candidates, 0);
  violations_.assign(candidates * static_cast<std::size_t>(constraints_), 0);
  for (int32_t i = 1; i <= forms_; ++i)
    for (int32_t j = 0; j < NumberOfCandidates(i); ++j) {
      frequency_[At(i, j)] = data.Frequency(i, j);
      // Widened before the multiplication, because candidates times constraints can exceed 32
      // bits.
      double* row = &violations_[static_cast<std::size_t>(At(i, j)) * constraints_];
      for (int32_t k = 1; k <= constraints_; ++k) row[k - 1] = data.Violation(i, j, k);
    }
  total_.assign(static_cast<std::size_t>(forms_), 0);
  observed_.assign(candidates, 0);
  predicted_.assign(candidates, 0);
  harmony_.assign(candidates, 0);
  // Sized once here so that a cycle need not allocate its working arrays.
  next_.assign(static_cast<std::size_t>(constraints_), 0);
  weight_.assign(static_cast<std::size_t>(constraints_), 0);
  observedViolations_.assign(static_cast<std::size_t>(constraints_), 0);
  expectedViolations_.assign(static_cast<std::size_t>(constraints_), 0);
}

bool Learner::CalculateObservedProportions() {
  totalFrequency_ = 0;
  for (int32_t i = 1; i <= forms_; ++i) {
    double t = 0;
    for (int32_t j = 0; j < NumberOfCandidates(i); ++j) t += frequency_[At(i, j)];
    total_[i - 1] = t;
    totalFrequency_ += t;
    // Frequencies 3 and 1 give 0.75 and 0.25. An input whose total is 0 gets proportions of 0
    // instead of a division by zero.
    for (int32_t j = 0; j < NumberOfCandidates(i); ++j)
      observed_[At(i, j)] = t != 0 ? frequency_[At(i, j)] / t : 0;
  }
  return totalFrequency_ != 0;
}

void Learner::CalculateObservedViolations() {
  std::fill(observedViolations_.begin(), observedViolations_.end(), 0.0);
  const std::size_t candidates = frequency_.size();
  for (std::size_t c = 0; c < candidates; ++c) {
    // Raw frequencies are used, not proportions, so that these totals are on the same scale as the
    // expected ones, which are multiplied by each input's total.
    const double f = frequency_[c];
    const double* row = &violations_[c * constraints_];
    for (int32_t k = 0; k < constraints_; ++k) observedViolations_[k] += row[k] * f;
  }
}

void Learner::InitialWeights(double WeightMaximum) {
  // Needs the observed violations. Cycle does not move a constraint with none observed beyond
  // clamping it, so such a constraint starts at the maximum at once.
  for (int32_t k = 0; k < constraints_; ++k) weight_[k] = observedViolations_[k] == 0 ? WeightMaximum : 1.0;
}

// Finds the largest violation sum of a single candidate: rows (2, 1) and (0, 5) give 5. Cycle
// divides each step by it, so a larger sum means smaller steps.
void Learner::CalculateSlowingFactor() {
  slowingFactor_ = 0;
  const std::size_t candidates = frequency_.size();
  for (std::size_t c = 0; c < candidates; ++c) {
    const double* row = &violations_[c * constraints_];
    double sum = 0;
    for (int32_t k = 0; k < constraints_; ++k) sum += row[k];
    slowingFactor_ = std::max(slowingFactor_, sum);
  }
}

double Learner::Harmony(int32_t i, int32_t j, const std::vector<double>& weights) const {
  return Dot(&violations_[static_cast<std::size_t>(At(i, j)) * constraints_], weights.data(), constraints_);
}

void Learner::CalculatePredictedRivalProportions(const std::vector<double>& weights) {
  const double* w = weights.data();
  for (int32_t i = 1; i <= forms_; ++i) {
    const int32_t c0 = first_[i - 1], c1 = first_[i];
    double least = std::numeric_limits<double>::infinity();
    for (int32_t c = c0; c < c1; ++c) {
      harmony_[c] = Dot(&violations_[static_cast<std::size_t>(c) * constraints_], w, constraints_);
      // Checked before the exponentials, since infinity minus infinity would turn the whole
      // input's probabilities into NaN. Inputs handled earlier already have their new predictions
      // when this throws.
      if (!std::isfinite(harmony_[c])) {
        LearningStopped stopped(LearningStopped::Why::HarmonyNotFinite, 0);
        stopped.Input = i;
        throw stopped;
      }
      least = std::min(least, harmony_[c]);
    }
    double z = 0;
    for (int32_t c = c0; c < c1; ++c) {
      // Only differences of harmony matter. For 1000 and 1001, exp(-1000) would vanish, but the
      // shifted scores are 1 and 0.368, giving about 0.731 and 0.269. The best candidate scores 1,
      // so z is never 0.
      predicted_[c] = std::exp(least - harmony_[c]);
      z += predicted_[c];
    }
    for (int32_t c = c0; c < c1; ++c) predicted_[c] /= z;
  }
}

void Learner::CalculateExpectedViolations() {
  CalculatePredictedRivalProportions(weight_);
  std::fill(expectedViolations_.begin(), expectedViolations_.end(), 0.0);
  double* e = expectedViolations_.data();
  for (int32_t i = 1; i <= forms_; ++i) {
    const double t = total_[i - 1];
    if (t == 0) continue;
    for (int32_t c = first_[i - 1]; c < first_[i]; ++c) {
      // The expected count of this candidate: a total of 4 and a probability of 0.25 make 1, so
      // its violation row is added once.
      const double m = t * predicted_[c];
      if (m == 0) continue;
      const double* row = &violations_[static_cast<std::size_t>(c) * constraints_];
      for (int32_t k = 0; k < constraints_; ++k) e[k] += m * row[k];
    }
  }
}

void Learner::Cycle(double WeightMinimum, double WeightMaximum) {
  using Why = LearningStopped::Why;
  CalculateExpectedViolations();
  std::vector<double>& next = next_;  // a stopped cycle leaves the weights as they were
  for (int32_t k = 0; k < constraints_; ++k) {
    double w = weight_[k];
    const double o = observedViolations_[k], e = expectedViolations_[k];
    // With nothing observed the logarithm would be infinite, so the weight is left to the clamping
    // below.
    if (o > 0) {
      if (slowingFactor_ == 0) throw LearningStopped(Why::NoViolations, k + 1);
      if (e == 0) throw LearningStopped(Why::NoExpectedViolations, k + 1);
      // Lowers the weight when more violations are observed than expected, and raises it when
      // fewer are. With o = 6, e = 3 and a factor of 5, it falls by ln 2 / 5, about 0.139.
      w -= std::log(o / e) / slowingFactor_;
      if (!std::isfinite(w)) throw LearningStopped(Why::WeightNotFinite, k + 1);
    }
    if (w < WeightMinimum) w = WeightMinimum;
    if (w > WeightMaximum) w = WeightMaximum;
    next[k] = w;
  }
  // The old weights become the next cycle's scratch space. A raw pointer into weight_ taken before
  // the swap would then point at that scratch space.
  weight_.swap(next);
}

// Works out the harmonies afresh and leaves the stored predictions alone, so it can be called for
// any weights between cycles.
double Learner::LogProbabilityOfData(const std::vector<double>& weights) const {
  double l = 0;
  for (int32_t i = 1; i <= forms_; ++i) {
    const int32_t c0 = first_[i - 1], c1 = first_[i];
    double least = std::numeric_limits<double>::infinity();
    for (int32_t c = c0; c < c1; ++c)
      least = std::min(least, Dot(&violations_[static_cast<std::size_t>(c) * constraints_], weights.data(),
                                  constraints_));
    double z = 0;
    for (int32_t c = c0; c < c1; ++c)
      z += std::exp(least - Dot(&violations_[static_cast<std::size_t>(c) * constraints_], weights.data(),
                                constraints_));
    const double logZ = std::log(z);
    for (int32_t c = c0; c < c1; ++c) {
      if (frequency_[c] <= 0) continue;
      const double h = Dot(&violations_[static_cast<std::size_t>(c) * constraints_], weights.data(), constraints_);
      // The logarithm is formed without first computing the probability: a candidate 1000 above
      // the best gives about -1000, where the logarithm of its vanished score would be infinite.
      l += frequency_[c] * (least - h - logZ);
    }
  }
  return l;
}

double Learner::Slope() const {
  double s = 0;
  for (int32_t k = 0; k < constraints_; ++k) {
    // The expected totals were made before the last weight update, so after a cycle this describes
    // the weights that cycle began with.
    const double d = expectedViolations_[k] - observedViolations_[k];
    s += d * d;
  }
  return s;
}

bool Learner::Learn(int32_t cycles, const std::function<bool()>& going,
                    const std::function<double()>& WeightMinimum, const std::function<double()>& WeightMaximum,
                    const std::function<void(int32_t cycle)>& everyHundredth) {
  for (int32_t cycle = 1; cycle <= cycles; ++cycle) {
    if (!going()) return false;
    try {
      Cycle(WeightMinimum(), WeightMaximum());
    } catch (LearningStopped& stopped) {
      // Caught by reference, so the bare throw below passes on this same object with its cycle
      // number filled in.
      stopped.Cycle = cycle;
      throw;
    }
    if (cycle % 100 == 0) everyHundredth(cycle);
  }
  return true;
}

}  // namespace maxent
