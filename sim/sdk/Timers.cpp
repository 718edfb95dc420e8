/*
 * Keeps pending callbacks in a map ordered by due time and then by arming number, so the earliest
 * is its first element.
 */
#include "Timers.h"

#include <iterator>

namespace sim {

void Timers::arm(Millis due, const void* owner, Callback callback) {
    // The sequence number keeps keys unique: two timers due at 500 both stay, and the one armed
    // first leaves first.
    timers_.emplace(Key{due, nextSequence_++}, Entry{owner, std::move(callback)});
}

std::optional<Timers::Due> Timers::takeDue(Millis until) {
    const auto first = timers_.begin();
    if (first == timers_.end() || first->first.due > until) {
        return std::nullopt;
    }
    // The callback leaves the map before it runs, so it can itself arm or drop timers.
    Due due{first->first.due, std::move(first->second.callback)};
    timers_.erase(first);
    return due;
}

std::optional<Millis> Timers::nextDue() const {
    if (timers_.empty()) {
        return std::nullopt;
    }
    return timers_.begin()->first.due;
}

std::vector<Millis> Timers::dueTimes(std::size_t most) const {
    std::vector<Millis> times;
    for (auto timer = timers_.begin(); timer != timers_.end() && times.size() < most; ++timer) {
        times.push_back(timer->first.due);
    }
    return times;
}

void Timers::dropOwnedBy(const void* owner) {
    std::erase_if(timers_, [owner](const auto& timer) { return timer.second.owner == owner; });
}

} // namespace sim
