/*
 * Gives a plugin the game's side of the host: hooks, timers, toasts, commands and handles on the
 * game's state. Each method writes its journal line before it acts or reads. The handles point at
 * the host's own model objects and are null when the plugin should see none.
 */
#include "pluginsdk/wrappers/GameWrapper.h"

#include "../PluginRecord.h"
#include "../PluginServices.h"

#include <cstdio>

void GameWrapper::HookEvent(std::string functionName, HookCallback callback) {
    auto& host = *record_->services;
    // Comes before addHook, which is given functionName by move.
    host.journal().add({"HookEvent ", functionName});
    host.addHook(std::move(functionName), record_, std::move(callback));
}

void GameWrapper::SetTimeout(TimeoutCallback callback, float seconds) {
    auto& host = *record_->services;
    char delay[32];
    std::snprintf(delay, sizeof delay, "%g", static_cast<double>(seconds));
    host.journal().add({"SetTimeout ", delay});
    // The callback gets a game handle of the same plugin, valid while it runs.
    host.armTimer(sim::secondsToMillis(seconds), record_,
                  [record = record_, callback = std::move(callback)] {
                      // The lambda holds the record instead of this, because the wrapper that set
                      // the timer may be gone when it fires. This handle lives on the stack, so
                      // the callback must not keep its address.
                      GameWrapper game(record);
                      callback(&game);
                  });
}

void GameWrapper::Toast(std::string title, std::string message, std::string texture, float seconds,
                        std::uint8_t toastType, float width, float height) {
    auto& host = *record_->services;
    char numbers[96];
    // The longest ordinary output is three %g numbers of 12 characters, a three-digit type and
    // three spaces, 42 in all, well within the buffer.
    std::snprintf(numbers, sizeof numbers, "%g %u %g %g", static_cast<double>(seconds),
                  static_cast<unsigned>(toastType), static_cast<double>(width),
                  static_cast<double>(height));
    host.journal().add({"Toast \"", title, "\" \"", message, "\" \"", texture, "\" ", numbers});
    host.showToast({std::move(title), std::move(message), std::move(texture), seconds, toastType,
                    width, height});
}

void GameWrapper::ExecuteUnrealCommand(std::string line) {
    auto& host = *record_->services;
    host.journal().add({"ExecuteUnrealCommand ", line});
    host.executeGameCommand(std::move(line));
}

std::string GameWrapper::GetCurrentMap() {
    auto& host = *record_->services;
    host.journal().add({"GetCurrentMap"});
    return host.game().map;
}

ServerWrapper GameWrapper::GetOnlineGame() {
    auto& host = *record_->services;
    host.journal().add({"GetOnlineGame"});
    // Taken by reference: a copy would leave the returned handle pointing at a local that is gone
    // after the return.
    auto& game = host.game().game;
    return ServerWrapper(game && game->online ? &*game : nullptr);
}

ServerWrapper GameWrapper::GetCurrentGameState() {
    auto& host = *record_->services;
    host.journal().add({"GetCurrentGameState"});
    auto& game = host.game().game;
    // Unlike GetOnlineGame, this does not look at online: an offline game gives a handle here and
    // null there.
    return ServerWrapper(game ? &*game : nullptr);
}

PlayerControllerWrapper GameWrapper::GetPlayerController() {
    auto& host = *record_->services;
    host.journal().add({"GetPlayerController"});
    auto& player = host.game().player;
    // The model holds a player at all times; hasController decides whether the plugin gets a
    // handle to it.
    return PlayerControllerWrapper(player.hasController ? &player : nullptr);
}
