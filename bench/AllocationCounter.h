#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made in this process so far, the module's included (it allocates through
// this program's operator new).
std::uint64_t allocationCount();

} // namespace bench
