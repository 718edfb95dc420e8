// The game's own console and how the game reacts to it, as a player would see it.
#include "ConsoleLine.h"
#include "World.h"

namespace sim {
namespace {

constexpr std::string_view kStart = "start ";
constexpr std::string_view kFreeplayOptions = "?Game=TAGame.GameInfo_Tutorial_TA?GameTags=Freeplay";

} // namespace

void World::sendToGameConsole(std::string line) {
    reactions_.push_back([this, line = std::move(line)] { reactToGameConsole(line); });
}

void World::reactToGameConsole(std::string_view line) {
    if (trimBlanks(line) == "disconnect") {
        if (game_.game) {
            runGameFunction(kDestroyed);
        }
        game_.leaveToMenus();
        say("back to the menus");
        return;
    }
    if (line.starts_with(kStart) && line.ends_with(kFreeplayOptions) &&
        line.size() >= kStart.size() + kFreeplayOptions.size()) {
        const auto map =
            line.substr(kStart.size(), line.size() - kStart.size() - kFreeplayOptions.size());
        if (map.empty()) {
            say("cannot travel: no map given");
        } else {
            travelToFreeplay(std::string(map));
        }
        return;
    }
    say("the game does not know \"" + std::string(line) + "\"");
}

void World::travelToFreeplay(std::string mapName) {
    if (game_.game) {
        runGameFunction(kDestroyed);
    }
    say("freeplay on " + mapName);
    game_.startFreeplay(std::move(mapName));
    runGameFunction(kFreeplayLoaded);
}

} // namespace sim
