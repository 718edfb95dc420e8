#include "HandlesFromModule.h"

#include <algorithm>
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

// Ours is the one weak handle that may remain.
bool heldElsewhere(const std::weak_ptr<const void>& handle) {
    return !handle.expired() || weakHandles(handle) > 1;
}

} // namespace

std::size_t HandlesFromModule::stillHeld() const {
    return static_cast<std::size_t>(std::count_if(watched_.begin(), watched_.end(), heldElsewhere));
}

bool HandlesFromModule::watching(const std::weak_ptr<const void>& handle) const {
    return std::any_of(watched_.begin(), watched_.end(), [&](const auto& watched) {
        return !watched.owner_before(handle) && !handle.owner_before(watched);
    });
}

void HandlesFromModule::forgetReleased() {
    std::erase_if(watched_, [](const auto& handle) { return !heldElsewhere(handle); });
}

} // namespace sim
