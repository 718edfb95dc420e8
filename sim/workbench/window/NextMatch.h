#pragma once

#include "host/Scenario.h"
#include "sdk/GameModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace workbench {

// The match the Game panel's buttons start next. It follows the current online match whenever
// that changes, however it was started (a typed line, a scenario, a button); freeplay, which is
// offline, leaves it as it was for the next match.
class NextMatch {
public:
    std::int32_t playlist = 11;
    bool ranked = true;

    // Called every frame with the current game; whether it changed the next match.
    bool follow(const std::optional<sim::GameModel::Game>& current);
    // What starts it, online or not.
    sim::Action start(bool online) const;

private:
    std::optional<std::pair<std::int32_t, bool>> followed_;
};

} // namespace workbench
