/*
 * Queues lines for the game console and turns them into changes of the game model, with the script
 * functions that plugins hook run around each change. send() stores only; react() does the work,
 * so nothing happens until it is called.
 */
#include "GameConsole.h"

#include "ConsoleLine.h"
#include "GameFunctions.h"

namespace sim {

GameConsole::GameConsole(GameModel& game, Timeline& timeline, RunFunction runFunction)
    : game_(game), timeline_(timeline), runFunction_(std::move(runFunction)) {}

void GameConsole::send(std::string line) {
    pending_.push_back(std::move(line));
}

void GameConsole::react() {
    // The queue is looked at afresh each time, so a line sent by a hook during a reaction is
    // handled in this same call.
    while (!pending_.empty()) {
        // Moved out before the pop: reactTo() gets a view, and the text must outlive hooks that
        // push to the queue.
        const std::string line = std::move(pending_.front());
        pending_.pop_front();
        reactTo(line);
    }
}

void GameConsole::reactTo(std::string_view line) {
    if (trimBlanks(line) == kDisconnect) {
        if (game_.game) {
            // Runs before the model is cleared, so hooks on it still find the game.
            runFunction_(kDestroyed);
        }
        game_.leaveToMenus();
        say("back to the menus");
        return;
    }
    const std::string start = std::string(kStart) + ' ';
    if (line.starts_with(start) && line.ends_with(kFreeplayOptions) &&
        line.size() >= start.size() + kFreeplayOptions.size()) {
        // What is left between the two ends: "start
        // Park?Game=TAGame.GameInfo_Tutorial_TA?GameTags=Freeplay" gives "Park".
        const auto map =
            line.substr(start.size(), line.size() - start.size() - kFreeplayOptions.size());
        if (map.empty()) {
            say("cannot travel: no map given");
        } else {
            travelToFreeplay(std::string(map));
        }
        return;
    }
    say("the game does not know \"" + std::string(line) + "\"");
}

void GameConsole::travelToFreeplay(std::string mapName) {
    if (game_.game) {
        runFunction_(kDestroyed);
    }
    say("freeplay on " + mapName);
    game_.startFreeplay(std::move(mapName));
    // Runs last, so that its hooks see the new game and map.
    runFunction_(kFreeplayLoaded);
}

} // namespace sim
