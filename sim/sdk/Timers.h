#pragma once

#include "VirtualClock.h"
#include "pluginsdk/ApiExport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace sim {

// One-shot timers on the virtual clock. Timers due at the same time fire in the order they were
// armed. Arming and taking cost O(log n) in the number pending.
class BRENWICKE_SDK_API Timers {
public:
    using Callback = std::function<void()>;

    struct Due {
        Millis at;
        Callback callback;
    };

    void arm(Millis due, const void* owner, Callback callback);

    // Removes and returns the earliest timer due at or before `until`, if there is one.
    std::optional<Due> takeDue(Millis until);

    // Drops the pending timers that `owner` armed.
    void dropOwnedBy(const void* owner);

    std::size_t pending() const { return timers_.size(); }
    // When the earliest pending timer is due; nothing if none is pending.
    std::optional<Millis> nextDue() const;
    // When the pending timers are due, earliest first, at most `most` of them.
    std::vector<Millis> dueTimes(std::size_t most) const;

private:
    struct Key {
        Millis due;
        std::uint64_t sequence;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        const void* owner;
        Callback callback;
    };

    std::map<Key, Entry> timers_;
    std::uint64_t nextSequence_ = 0;
};

} // namespace sim
