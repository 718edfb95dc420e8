#include "HandlesFromModule.h"

#include <cstdint>

namespace sim {
namespace {

// No standard interface tells whether weak handles remain once the shared ones are gone. Both
// standard libraries the host is built with (Microsoft's and GCC's) keep a handle as {object,
// control block} and the control block as {table, uses, weaks}, where weaks counts the weak
// handles, plus one while any shared handle lives.
struct ControlBlockCounts {
    const void* table;
    std::int32_t uses;
    std::int32_t weaks;
};
static_assert(sizeof(std::weak_ptr<const void>) == 2 * sizeof(void*));

std::int32_t weakHandles(const std::weak_ptr<const void>& handle) {
    const auto* parts = reinterpret_cast<const ControlBlockCounts* const*>(&handle);
    return parts[1] ? parts[1]->weaks : 0;
}

} // namespace

std::size_t HandlesFromModule::stillHeld() const {
    std::size_t held = 0;
    for (const auto& handle : watched_) {
        // Ours is the one weak handle that may remain.
        if (!handle.expired() || weakHandles(handle) > 1) {
            ++held;
        }
    }
    return held;
}

} // namespace sim
