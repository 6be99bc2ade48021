/*
 * Supplies wall time, elapsed seconds and random numbers. Each clock call asks an installed
 * function first and falls back to the system clock when that function is empty. Random draws
 * share one generator, so reseeding it changes all later draws.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <random>

namespace platform::clock {

namespace {
std::function<WallTime()>& WallClock() {
  static std::function<WallTime()> c;
  return c;
}
}  // namespace

std::function<double()>& Monotonic() {
  static std::function<double()> c;
  return c;
}

double MonotonicSeconds() {
  if (Monotonic()) return Monotonic()();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

WallTime Now() {
  if (WallClock()) return WallClock()();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SetWallClock(std::function<WallTime()> clock) { WallClock() = std::move(clock); }
void SetMonotonicClock(std::function<double()> clock) { Monotonic() = std::move(clock); }

}  // namespace platform::clock

namespace platform::random {

namespace {
std::mt19937_64& Engine() {
  // The starting seed is constant, so runs that never reseed draw the same sequence.
  static std::mt19937_64 e(5489u);
  return e;
}
bool fixed = false;
std::uint64_t fixedSeed = 0;
}  // namespace

double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(Engine()); }

void Randomize() {
  if (fixed) {
    Engine().seed(fixedSeed);
    return;
  }
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Engine().seed(static_cast<std::uint64_t>(now));
}

void FixSeed(std::uint64_t seed) {
  fixed = true;
  fixedSeed = seed;
  Engine().seed(seed);
}

// The generator keeps its state; only the next Randomize() goes back to the clock.
void UnfixSeed() { fixed = false; }

}  // namespace platform::random
