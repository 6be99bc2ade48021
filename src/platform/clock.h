// Clocks: a monotonic one for waits and durations, the wall clock for report dates and times.
#pragma once
#include <cstdint>
#include <functional>

namespace platform::clock {

// Seconds on a monotonic clock (for waits and progress intervals).
double MonotonicSeconds();
// Tests drive the monotonic clock; an empty function restores the real one.
void SetMonotonicClock(std::function<double()> clock);

struct WallTime {
  int year, month, day, hour, minute, second;  // month 1..12, hour 0..23
};
WallTime Now();
// Tests fix the wall clock; an empty function restores the real one.
void SetWallClock(std::function<WallTime()> clock);

}  // namespace platform::clock

namespace platform::random {

// A uniform number in [0, 1).
double Uniform();
// Reseeds from the clock, unless a test has fixed the seed.
void Randomize();
// Fixes the seed: later Randomize() calls reseed with it.
void FixSeed(std::uint64_t seed);
void UnfixSeed();

}  // namespace platform::random
