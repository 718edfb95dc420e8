#pragma once

#include <cstdint>

// Linking this library replaces the program's global operator new and delete with ones that
// count every allocation and can be told to fail. On Linux the loaded module allocates through
// them too; a Windows DLL has its own C++ runtime and does not.
namespace probe {

// Heap allocations made in this process so far.
std::uint64_t allocationCount();

// While set, every allocation throws std::bad_alloc.
void failAllocations(bool fail);

// Whether this program's allocations go through the probe at all: a tool such as Valgrind may
// put its own operator new in their place.
bool inCharge();

} // namespace probe
