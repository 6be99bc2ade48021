// How much more memory this process can take: the least of what physical memory, the address-space
// and data limits of the process and the memory limit of its control group leave.
#pragma once

namespace platform::memory {

// Bytes the process can still take, measured now; a very large number when nothing can be measured.
long long Room();

}  // namespace platform::memory
