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
    std::string source{}; // the line as written, for the timeline
    std::string text{};   // map name, function name, console line or label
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

// The scenario language, one entry a keyword: how its lines are written and what they mean (for
// help), what may follow it (for completion), and how a line is read. The reader, the shell's
// help and completion and the window's input line all take it from here.
struct ScenarioKeyword {
    struct Form {
        std::string_view usage;   // "wait SECONDS"
        std::string_view meaning; // "the clock moves on; due timers fire"
    };
    // What the host can offer to complete with: its console's words and the page's labels.
    struct Sources {
        std::vector<std::string> consoleWords;
        std::vector<std::string> checkBoxLabels;
    };
    // The words after the keyword, the one being typed left out.
    using Next = std::vector<std::string> (*)(const std::vector<std::string>& after,
                                              const Sources& sources);
    // The instruction, of its kind, from the words after the keyword (`rest`: the same, as one
    // text); its source is the caller's to set.
    using Read = Instruction (*)(const std::vector<std::string>& after, std::string_view rest);

    std::string_view keyword;
    std::vector<Form> forms;
    Next next;
    Read read;
};
const std::vector<ScenarioKeyword>& scenarioKeywords();
const ScenarioKeyword* findScenarioKeyword(std::string_view keyword);

// What may complete the word under the cursor, given the line before that word. After `click`,
// a label's words from the current one on, since labels hold blanks.
std::vector<std::string> scenarioCompletions(std::string_view lineBefore,
                                             const ScenarioKeyword::Sources& sources);

} // namespace sim
