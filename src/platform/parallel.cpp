/*
 * Shares the indexes 0 to count - 1 among a few threads through one atomic counter, with the
 * calling thread working too.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace platform {

void ForEachInParallel(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  auto drain = [&] {
    for (int i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        // Each index has its own slot, so no lock is needed; the slots are read only after the
        // joins.
        failures[static_cast<std::size_t>(i)] = std::current_exception();
      }
    }
  };
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // The caller is one of the workers: 16 cores and 5 pieces give 4 helpers.
  const int helpers = std::min({cores, count, 8}) - 1;
  std::vector<std::thread> threads;
  for (int t = 0; t < helpers; ++t) {
    try {
      threads.emplace_back(drain);
    } catch (const std::exception&) {
      break;  // fewer threads do the same work
    }
  }
  drain();
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace platform
