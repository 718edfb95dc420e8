#pragma once

#include "GameModel.h"
#include "Timeline.h"
#include "pluginsdk/ApiExport.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace sim {

// The game's own console, and how the game reacts to what reaches it, as a player would see it:
// "disconnect" goes back to the menus, "start MAP?Game=TAGame.GameInfo_Tutorial_TA?GameTags=
// Freeplay" travels to freeplay on MAP, anything else is not known. Like travel in a real game,
// a reaction waits until the plugin callback that sent the line has returned: lines are queued
// by send() and carried out by react().
class BRENWICKE_SDK_API GameConsole {
public:
    static constexpr std::string_view kFreeplayOptions =
        "?Game=TAGame.GameInfo_Tutorial_TA?GameTags=Freeplay";
    // The words a line the game understands starts with.
    static constexpr std::string_view kDisconnect = "disconnect";
    static constexpr std::string_view kStart = "start";

    // Runs one of the game's script functions, with the hooks plugins put on it.
    using RunFunction = std::function<void(const std::string& functionName)>;

    GameConsole(GameModel& game, Timeline& timeline, RunFunction runFunction);

    // A line for the game console; the game reacts to it at the next react().
    void send(std::string line);
    // Carries out the lines sent so far in order, and those they cause in turn.
    void react();

private:
    void reactTo(std::string_view line);
    void travelToFreeplay(std::string mapName);
    void say(std::string_view text) { timeline_.record(TimelineKind::Host, text); }

    GameModel& game_;
    Timeline& timeline_;
    RunFunction runFunction_;
    std::deque<std::string> pending_;
};

} // namespace sim
