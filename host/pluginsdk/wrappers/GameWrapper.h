#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/OpaqueHostRecords.h"
#include "pluginsdk/wrappers/PlayerControllerWrapper.h"
#include "pluginsdk/wrappers/ServerWrapper.h"

#include <cstdint>
#include <functional>
#include <string>

// The game: hooks on its script functions, timers, toasts, its console and its state. The host
// hands each plugin one, shared through BrenwickePlugin::gameWrapperRef.
class BRENWICKE_SDK_API GameWrapper {
public:
    using HookCallback = std::function<void(std::string)>;
    using TimeoutCallback = std::function<void(GameWrapper*)>;

    explicit GameWrapper(Brenwicke::PluginRecord* record) noexcept : record_(record) {}

    // Runs the callback, given the function's name, each time the game runs that function
    // ("Function TAGame.<Class>.<Function>"), after the hooks registered before it.
    void HookEvent(std::string functionName, HookCallback callback);

    // Runs the callback once, `seconds` from now (rounded to the millisecond).
    void SetTimeout(TimeoutCallback callback, float seconds);

    // Shows a toast on screen for `seconds`.
    void Toast(std::string title, std::string message, std::string texture, float seconds,
               std::uint8_t toastType, float width, float height);

    // Runs one line on the game's own console.
    void ExecuteUnrealCommand(std::string line);

    std::string GetCurrentMap();

    // The current game if it is online; a null handle otherwise.
    ServerWrapper GetOnlineGame();
    // The current game, online or not; a null handle if there is none.
    ServerWrapper GetCurrentGameState();

    PlayerControllerWrapper GetPlayerController();

private:
    Brenwicke::PluginRecord* record_;
};
