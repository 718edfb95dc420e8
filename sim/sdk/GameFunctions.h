#pragma once

#include "NamedValues.h"

#include <string_view>

namespace sim {

// The game's script functions that the plugin hooks, named in full.
inline constexpr const char* kMatchEnded = "Function TAGame.GameEvent_Soccar_TA.EventMatchEnded";
inline constexpr const char* kForfeitChanged =
    "Function TAGame.GameEvent_TA.OnCanVoteForfeitChanged";
inline constexpr const char* kFreeplayLoaded =
    "Function TAGame.Car_Freeplay_TA.HandleAllAssetsLoaded";
inline constexpr const char* kDestroyed = "Function TAGame.GameEvent_Soccar_TA.Destroyed";

// Their short names, as scenarios and the workbench write them.
inline constexpr NamedValue<std::string_view> kHookedFunctions[] = {
    {"match-ended", kMatchEnded},
    {"forfeit-changed", kForfeitChanged},
    {"freeplay-loaded", kFreeplayLoaded},
    {"destroyed", kDestroyed},
};

// What a full name starts with.
inline constexpr std::string_view kFunctionPrefix = "Function ";

} // namespace sim
