#pragma once

#include "GameConsole.h"
#include "GameFunctions.h"
#include "GameModel.h"
#include "Hooks.h"
#include "HostConsole.h"
#include "Journal.h"
#include "PluginRecord.h"
#include "PluginServices.h"
#include "Timeline.h"
#include "Timers.h"
#include "ToastRecord.h"
#include "pluginsdk/ApiExport.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The simulated host and game, composed of its parts: the clock and the timeline, the game's
// state and console, the host console, hooks, timers and toasts. It offers two views: the
// plugin's side (services(), what the SDK's wrappers reach) and the player's side (the rest:
// playing the game at the plugin and looking on).
//
// It delivers hooks, commands and timers one at a time; what the game does in reaction to a
// console line happens after the callback that sent it has returned, at the same clock time, so
// the host never re-enters a plugin from the game. A command a plugin runs through the host
// console runs inside that plugin's callback.
class BRENWICKE_SDK_API World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // --- the plugin's side ---

    PluginServices& services() { return services_; }

    // The host's record of a plugin being loaded; it lives as long as the world.
    Brenwicke::PluginRecord* recordPlugin();
    // Drops what the plugin registered, and its bindings (the variables stay). A real host may
    // keep a plugin's pending timers; `keepTimers` lets the world behave like one.
    void dropPlugin(Brenwicke::PluginRecord* record, bool keepTimers);

    // --- the player's side ---

    Millis now() const { return clock_; }
    Timeline& timeline() { return timeline_; }
    Journal& journal() { return journal_; }
    // The game's state, which the player changes directly (a match starts, the party changes).
    GameModel& game() { return game_; }
    HostConsole& console() { return console_; }
    const Timers& timers() const { return timers_; }
    const std::vector<ToastRecord>& toasts() const { return toasts_; }

    // A line typed at the host console.
    void typeConsoleLine(std::string_view line);
    // The game runs one of its script functions: its hooks run, in registration order.
    void runGameFunction(const std::string& functionName);
    // Moves the clock on by `ms`, firing the timers that come due on the way.
    void wait(Millis ms);
    // Moves the clock on until no timer is pending.
    void runOutTimers();
    // Records a host line in the timeline.
    void say(std::string_view text) { timeline_.record(TimelineKind::Host, text); }

private:
    friend class PluginServices;

    // Runs one plugin callback, then lets the game react to what it sent.
    void deliver(const std::function<void()>& callback);
    void settle();
    // Fires the timers due up to `until`, each at its own time, in order.
    void fireTimersUntil(Millis until);

    Millis clock_ = 0;
    Timeline timeline_{clock_};
    Journal journal_;
    GameModel game_;
    Hooks hooks_;
    Timers timers_;
    std::vector<ToastRecord> toasts_;
    GameConsole gameConsole_;
    HostConsole console_;
    PluginServices services_{*this};
    std::vector<std::unique_ptr<Brenwicke::PluginRecord>> pluginRecords_;
    int depth_ = 0; // plugin callbacks running, nested through the host console
    bool settling_ = false;
};

} // namespace sim
