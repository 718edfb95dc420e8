#pragma once

#include "sdk/VirtualClock.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// One line of a scenario, checked and ready to play.
struct Instruction {
    enum class Kind {
        GameOnline,  // game online playlist=ID ranked=0/1
        GameOffline, // game offline playlist=ID ranked=0/1
        GameNone,    // game none
        Forfeit,     // forfeit 0/1
        Party,       // party none/leader/member
        Player,      // player ok/no-controller/no-pri
        Map,         // map NAME
        Event,       // event NAME (text: the function's full name)
        Console,     // console LINE
        Wait,        // wait SECONDS
        Click,       // click LABEL
        Unload,      // unload
        Load,        // load
    };
    enum class PartyRole { None, Leader, Member };
    enum class PlayerState { Ok, NoController, NoPri };

    Kind kind;
    std::string source; // the line as written, for the timeline
    std::string text;   // map name, function name, console line or label
    std::int32_t playlistId = 0;
    bool flag = false; // ranked, or the forfeit permission
    Millis waitMs = 0;
    PartyRole party = PartyRole::None;
    PlayerState player = PlayerState::Ok;
};

// A line that is not understood: "FILE:LINE: what is wrong".
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole scenario. One instruction a line; blank lines and lines whose first non-blank
// character is '#' are skipped; carriage returns and a leading byte-order mark are ignored.
// Throws ScenarioError at the first line that is not understood.
std::vector<Instruction> readScenario(std::string_view text, const std::string& fileName);

// Reads one line; throws ScenarioError with just what is wrong. Nothing if the line holds no
// instruction (blank or a comment).
std::optional<Instruction> readScenarioLine(std::string_view line);

} // namespace sim
