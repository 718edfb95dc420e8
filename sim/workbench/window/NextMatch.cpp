/*
 * Copies the playlist and ranked flag of a newly seen online match into the choice that start()
 * plays.
 */
#include "NextMatch.h"

namespace workbench {

bool NextMatch::follow(const std::optional<sim::GameModel::Game>& current) {
    const auto online =
        current && current->online
            ? std::optional(std::pair(current->playlist.id, current->playlist.ranked != 0))
            : std::nullopt;
    // Compared with the previous call, not with the choice, so a choice changed meanwhile stands
    // while the same match goes on.
    const bool changed = online && online != followed_;
    if (changed) {
        playlist = online->first;
        ranked = online->second;
    }
    // Emptied when offline, so the same playlist counts as a change when it comes back.
    followed_ = online;
    return changed;
}

sim::Action NextMatch::start(bool online) const {
    return sim::instruction::Game{sim::instruction::Game::Match{online, playlist, ranked}};
}

} // namespace workbench
