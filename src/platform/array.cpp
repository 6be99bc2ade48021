/*
 * Raises the subscript-out-of-range error, its text giving the index and the upper bound.
 */
#include "platform/array.h"

namespace platform {

void RaiseSubscript(long index, long upper) {
  Raise(err::SubscriptOutOfRange,
        "Subscript out of range: " + std::to_string(index) + " (upper bound " + std::to_string(upper) + ")");
}

}  // namespace platform
