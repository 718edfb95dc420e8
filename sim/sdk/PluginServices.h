#pragma once

#include "ConsoleCommands.h"
#include "GameModel.h"
#include "Hooks.h"
#include "Journal.h"
#include "Timers.h"
#include "ToastRecord.h"
#include "VirtualClock.h"
#include "pluginsdk/ApiExport.h"

#include <string>

namespace sim {

class HostConsole;
class World;

// What the SDK's wrappers reach on a plugin's behalf, and nothing else: the host console, the
// game's console and state, hooks, timers and toasts. Every call a wrapper makes is one call
// here or on the host console, noted in the journal by the wrapper itself.
class BRENWICKE_SDK_API PluginServices {
public:
    explicit PluginServices(World& world) : world_(world) {}
    PluginServices(const PluginServices&) = delete;
    PluginServices& operator=(const PluginServices&) = delete;

    Journal& journal();
    Millis now() const;
    // The game's state; the actor handles point into it while a plugin step runs.
    GameModel& game();

    // The host console, whose commands and variables the wrappers register, find and set.
    HostConsole& console();

    // A line the plugin runs on the host console: shown as a "console" line, then run now (a
    // registered command runs inside the calling plugin callback).
    void executeCommand(const std::string& line);
    // A line the plugin sends to the game console: shown as a "game" line; the game reacts once
    // the current callback has returned.
    void executeGameCommand(std::string line);

    void addHook(std::string functionName, const void* owner, Hooks::Callback callback);
    // A one-shot timer `delay` from now.
    void armTimer(Millis delay, const void* owner, Timers::Callback callback);
    void showToast(ToastRecord toast);

private:
    World& world_;
};

} // namespace sim
