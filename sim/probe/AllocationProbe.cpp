#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<bool> failing{false};

} // namespace

// The replacements pair malloc with free on purpose; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (failing.load(std::memory_order_relaxed)) {
        throw std::bad_alloc();
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace probe {

std::uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void failAllocations(bool fail) {
    failing.store(fail, std::memory_order_relaxed);
}

bool inCharge() {
    const std::uint64_t before = allocationCount();
    ::operator delete(::operator new(1)); // a call, not an expression the compiler may leave out
    return allocationCount() != before;
}

} // namespace probe
