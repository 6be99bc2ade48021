// The Gradual Learning Algorithm proper: noisy evaluation, a learning datum drawn from the
// sampling intervals or the shuffled token list, and on every error the promotion of the
// constraints that prefer the heard candidate and the demotion of those that prefer the
// learner's output. It reads the data, stage table and ticks of gla_state.h and changes
// RankingValue, LearningTokens and LearningTime.
#pragma once
#include <cstdint>
#include <stdexcept>

namespace GLA {

// Learning cannot go on: a ranking value is no longer a finite number (a plasticity too large for
// a double). Stage and constraint are those of the value.
struct LearningStopped : std::runtime_error {
  LearningStopped(int32_t stage, int32_t constraint)
      : std::runtime_error("learning stopped"), Stage(stage), Constraint(constraint) {}
  int32_t Stage;
  int32_t Constraint;
};

// Learns through every stage, yielding every 200 trials; stops at the trial after GLARunning
// was cleared. Throws LearningStopped as soon as a ranking value is not finite.
void GLACore();
// The Magri factor of an error: D / (P + 1) for D demoted and P promoted constraints.
double MagriPromotionAmount(int32_t MySelectedExemplarForm, int32_t MyLocalWinner, int32_t MySelectedExemplarRival);
// A normal deviate of mean 0 and standard deviation 2, by the polar method (the second deviate of
// each pair kept for the next call, also from one run to the next).
double Gaussian();
void ResetGaussian();

}  // namespace GLA
