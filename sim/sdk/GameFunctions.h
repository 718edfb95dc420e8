#pragma once

namespace sim {

// The game's script functions that the plugin hooks, named in full.
inline constexpr const char* kMatchEnded = "Function TAGame.GameEvent_Soccar_TA.EventMatchEnded";
inline constexpr const char* kForfeitChanged =
    "Function TAGame.GameEvent_TA.OnCanVoteForfeitChanged";
inline constexpr const char* kFreeplayLoaded =
    "Function TAGame.Car_Freeplay_TA.HandleAllAssetsLoaded";
inline constexpr const char* kDestroyed = "Function TAGame.GameEvent_Soccar_TA.Destroyed";

} // namespace sim
