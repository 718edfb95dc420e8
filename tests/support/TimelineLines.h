#pragma once

#include "sdk/GameConsole.h"

#include <string>
#include <string_view>
#include <vector>

// Timeline lines for the plugin's exits at a clock time ("0.400"), so that cases read as what
// the player sees happen.
namespace test {

using Lines = std::vector<std::string>;

// Constants, made at compile time: the tables of cases are made before main, in an order
// between files that no compiler promises.
inline constexpr std::string_view kFreeplayOptions = sim::GameConsole::kFreeplayOptions;
inline constexpr std::string_view kDefaultMap = "EuroStadium_Night_P";
// What leaveMatch says in a running online match, as the toast's "TITLE | MESSAGE".
inline constexpr std::string_view kRefusalToast =
    "Quillmere | Can't leave because game hasn't ended";

// The queue command and the host starting matchmaking.
Lines queueAt(const std::string& time);
// The freeplay launch to `map` and the game travelling there.
Lines freeplayAt(const std::string& time, std::string_view map = kDefaultMap);
// The toast by which leaveMatch refuses a running online match.
std::string refusalAt(const std::string& time);
// The disconnect command and the game going back to the menus.
Lines disconnectAt(const std::string& time);
// The lines of all the groups, one after the other.
Lines joined(std::initializer_list<Lines> groups);

} // namespace test
