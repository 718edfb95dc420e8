#include "pluginsdk/wrappers/GameWrapper.h"

#include "../World.h"

#include <cstdio>

void GameWrapper::HookEvent(std::string functionName, HookCallback callback) {
    auto& world = *session_->world;
    world.journal().add({"HookEvent ", functionName});
    world.hooks().add(std::move(functionName), session_, std::move(callback));
}

void GameWrapper::SetTimeout(TimeoutCallback callback, float seconds) {
    auto& world = *session_->world;
    char delay[32];
    std::snprintf(delay, sizeof delay, "%g", static_cast<double>(seconds));
    world.journal().add({"SetTimeout ", delay});
    // The callback gets a game handle of the plugin's session, valid while it runs.
    world.timers().arm(world.now() + sim::secondsToMillis(seconds), session_,
                       [session = session_, callback = std::move(callback)] {
                           GameWrapper game(session);
                           callback(&game);
                       });
}

void GameWrapper::Toast(std::string title, std::string message, std::string texture, float seconds,
                        std::uint8_t toastType, float width, float height) {
    auto& world = *session_->world;
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%g %u %g %g", static_cast<double>(seconds),
                  static_cast<unsigned>(toastType), static_cast<double>(width),
                  static_cast<double>(height));
    world.journal().add({"Toast \"", title, "\" \"", message, "\" \"", texture, "\" ", numbers});
    world.showToast({std::move(title), std::move(message), std::move(texture), seconds, toastType,
                     width, height});
}

void GameWrapper::ExecuteUnrealCommand(std::string line) {
    auto& world = *session_->world;
    world.journal().add({"ExecuteUnrealCommand ", line});
    world.timeline().record("game", line);
    world.sendToGameConsole(std::move(line));
}

std::string GameWrapper::GetCurrentMap() {
    auto& world = *session_->world;
    world.journal().add({"GetCurrentMap"});
    return world.game().map;
}

ServerWrapper GameWrapper::GetOnlineGame() {
    auto& world = *session_->world;
    world.journal().add({"GetOnlineGame"});
    auto& game = world.game().game;
    return ServerWrapper(game && game->online ? &*game : nullptr);
}

ServerWrapper GameWrapper::GetCurrentGameState() {
    auto& world = *session_->world;
    world.journal().add({"GetCurrentGameState"});
    auto& game = world.game().game;
    return ServerWrapper(game ? &*game : nullptr);
}

PlayerControllerWrapper GameWrapper::GetPlayerController() {
    auto& world = *session_->world;
    world.journal().add({"GetPlayerController"});
    auto& player = world.game().player;
    return PlayerControllerWrapper(player.hasController ? &player : nullptr);
}
