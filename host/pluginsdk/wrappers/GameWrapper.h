#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/OpaqueHostRecords.h"
#include "pluginsdk/wrappers/PlayerControllerWrapper.h"
#include "pluginsdk/wrappers/ServerWrapper.h"

#include <cstdint>
#include <functional>
#include <string>

// The game: hooks on its script functions, timers, toasts, its console and its state. The host
// hands each plugin one, shared through BrenwickePlugin::gameWrapperRef, before onLoad; the
// plugin calls it from onLoad and its own callbacks, never from another thread. What a plugin
// registers through it (hooks, timers) belongs to that plugin: the host drops it when it unloads
// the plugin.
class BRENWICKE_SDK_API GameWrapper {
public:
    using HookCallback = std::function<void(std::string)>;
    using TimeoutCallback = std::function<void(GameWrapper*)>;

    explicit GameWrapper(Brenwicke::PluginRecord* record) noexcept : record_(record) {}

    // Runs the callback, given the function's name, each time the game runs that function
    // ("Function TAGame.<Class>.<Function>"), after the hooks registered before it.
    void HookEvent(std::string functionName, HookCallback callback);

    // Runs the callback once, `seconds` from now (rounded to the millisecond), on the game's
    // thread, with a game handle valid while it runs; timers due at the same time run in the
    // order they were set. A timer still pending when the plugin is unloaded is dropped by most
    // hosts, but some keep it and run it later: a callback must not assume that what it
    // captured (the plugin object above all) still exists.
    void SetTimeout(TimeoutCallback callback, float seconds);

    // Shows a toast the way the game draws them: a box of `width` by `height` pixels with the
    // `title` over the `message`, the image the game knows as `texture` ("default" for its own),
    // for `seconds`; `toastType` picks the game's colour scheme (0: information).
    void Toast(std::string title, std::string message, std::string texture, float seconds,
               std::uint8_t toastType, float width, float height);

    // Runs one line on the game's own console.
    void ExecuteUnrealCommand(std::string line);

    // The name of the map the game is on now, such as "EuroStadium_Night_P", whether a game
    // runs on it or not; what the menus are called is the host's ("menu" in the workbench).
    std::string GetCurrentMap();

    // The current game if it is online; a null handle otherwise.
    ServerWrapper GetOnlineGame();
    // The current game, online or not; a null handle if there is none.
    ServerWrapper GetCurrentGameState();

    // The local player's controller; a null handle when there is none (while a map loads, say).
    PlayerControllerWrapper GetPlayerController();

private:
    Brenwicke::PluginRecord* record_;
};
