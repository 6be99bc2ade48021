// Independent pieces of work spread over the processor's cores.
#pragma once
#include <functional>

namespace platform {

// Runs work(0) .. work(count - 1), on as many threads as help, and returns when all are done.
// Each piece must touch only what no other piece touches. A piece that throws does not stop the
// others; the exception of the lowest such piece is thrown again here.
void ForEachInParallel(int count, const std::function<void(int)>& work);

}  // namespace platform
