#pragma once

#include "ConsoleCommands.h"
#include "ConsoleVariables.h"
#include "GameModel.h"
#include "Hooks.h"
#include "HostSessionRecord.h"
#include "Journal.h"
#include "SavedConfiguration.h"
#include "Timeline.h"
#include "Timers.h"
#include "ToastRecord.h"
#include "pluginsdk/ApiExport.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The simulated host and game: everything a loaded plugin can reach through the SDK, and the
// player's side of it. It delivers hooks, commands and timers one at a time; what the game does
// in reaction to a console line happens after the callback that sent it has returned, at the
// same clock time, so the host never re-enters a plugin.
class BRENWICKE_SDK_API World {
public:
    // The game functions the plugin hooks, named in full.
    static constexpr const char* kMatchEnded =
        "Function TAGame.GameEvent_Soccar_TA.EventMatchEnded";
    static constexpr const char* kForfeitChanged =
        "Function TAGame.GameEvent_TA.OnCanVoteForfeitChanged";
    static constexpr const char* kFreeplayLoaded =
        "Function TAGame.Car_Freeplay_TA.HandleAllAssetsLoaded";
    static constexpr const char* kDestroyed = "Function TAGame.GameEvent_Soccar_TA.Destroyed";

    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Millis now() const { return clock_; }
    Timeline& timeline() { return timeline_; }
    Journal& journal() { return journal_; }
    GameModel& game() { return game_; }
    ConsoleVariables& variables() { return variables_; }
    ConsoleCommands& commands() { return commands_; }
    Hooks& hooks() { return hooks_; }
    Timers& timers() { return timers_; }
    const std::vector<ToastRecord>& toasts() const { return toasts_; }

    // --- plugins ---

    // A new session for a plugin being loaded; it lives as long as the world.
    Brenwicke::HostSession* openSession();
    // Drops what the session registered, and its bindings (the variables stay). A real host may
    // keep a plugin's pending timers; `keepTimers` lets the world behave like one.
    void closeSession(Brenwicke::HostSession* session, bool keepTimers);

    // Keeps the variables registered to be saved in that file from now on, and applies its
    // values as they are registered. A damaged file's warnings are said in the timeline; throws
    // ConfigurationRefused, with nothing changed, for a file that is not taken.
    void useConfiguration(const std::filesystem::path& file);
    // Whether a change could not be saved (said once in the timeline, at the first failure).
    bool saveFailed() const { return saveFailed_; }

    // --- the player's side ---

    // A line typed at the host console.
    void typeConsoleLine(std::string_view line);
    // The game runs one of its script functions: its hooks run, in registration order.
    void runGameFunction(const std::string& functionName);
    // Moves the clock on by `ms`, firing the timers that come due on the way.
    void wait(Millis ms);
    // Moves the clock on until no timer is pending.
    void runOutTimers();

    // --- what the SDK's wrappers do on a plugin's behalf ---

    // Runs a host console line now (a command, a variable assignment, "queue",
    // "unreal_command TEXT").
    void runHostCommand(std::string_view line);
    // Sends a line to the game's console; the game reacts once the current callback returns.
    void sendToGameConsole(std::string line);
    // The variable of that name, created with its default, or with its saved value when it is
    // one the configuration keeps.
    Brenwicke::ConsoleVariable&
    registerVariable(const std::string& name,
                     Brenwicke::ConsoleVariable::Registration registration);
    // Sets a variable and tells the timeline when its value changed; a saved one is saved.
    void setVariable(Brenwicke::ConsoleVariable& variable, std::string value);
    void showToast(ToastRecord toast);
    // Records a host line in the timeline.
    void say(std::string_view text) { timeline_.record("host", text); }

private:
    // Runs one plugin callback, then lets the game react to what it sent.
    void deliver(const std::function<void()>& callback);
    void settle();
    // Fires the timers due up to `until`, each at its own time, in order.
    void fireTimersUntil(Millis until);
    void reactToGameConsole(std::string_view line);
    void travelToFreeplay(std::string mapName);

    Millis clock_ = 0;
    Timeline timeline_{clock_};
    Journal journal_;
    GameModel game_;
    ConsoleVariables variables_{*this};
    ConsoleCommands commands_;
    Hooks hooks_;
    Timers timers_;
    std::vector<ToastRecord> toasts_;
    std::unique_ptr<SavedConfiguration> configuration_;
    std::vector<std::unique_ptr<Brenwicke::HostSession>> sessions_;
    std::deque<std::function<void()>> reactions_;
    int depth_ = 0; // plugin callbacks running, nested through the host console
    bool settling_ = false;
    bool saveFailed_ = false;
};

} // namespace sim
