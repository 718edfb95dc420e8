/*
 * Claims one of sixteen static slots per temporary for the object's lifetime; a name that is too
 * long or finds every slot taken stays unregistered, with slot_ at -1.
 */
#include "TemporaryNames.h"

#include "SystemFiles.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace sim::files {
namespace {

constexpr int kSlots = 16;
constexpr std::size_t kLongestName = 4096;

struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<bool> registered{false};
    std::filesystem::path::value_type name[kLongestName];
};

Slot slots[kSlots];

} // namespace

TemporaryName::TemporaryName(const std::filesystem::path& path) : slot_(-1) {
    static std::once_flag watching;
    std::call_once(watching, removeTemporariesAtTheEnd);
    const auto& name = path.native();
    // The terminating zero needs a place too, so 4095 characters is the longest name kept.
    if (name.size() >= kLongestName) {
        return;
    }
    for (int i = 0; i < kSlots; ++i) {
        if (!slots[i].taken.exchange(true)) {
            std::copy(name.begin(), name.end(), slots[i].name);
            slots[i].name[name.size()] = 0;
            // Raised only after the whole name is copied, since removal reads any name whose flag
            // is up.
            slots[i].registered = true;
            slot_ = i;
            return;
        }
    }
}

TemporaryName::~TemporaryName() {
    if (slot_ >= 0) {
        // Lowered before the slot is released; the other order could wipe a new owner's
        // registration.
        slots[slot_].registered = false;
        slots[slot_].taken = false;
    }
}

void removeRegisteredTemporaries() {
    for (auto& slot : slots) {
        if (slot.registered.exchange(false)) {
            removeNow(slot.name);
        }
    }
}

} // namespace sim::files
