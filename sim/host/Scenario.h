#pragma once

#include "sdk/GameModel.h"
#include "sdk/Timeline.h"
#include "sdk/VirtualClock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sim {

// What a scenario line does, a type per kind.
namespace instruction {
// game online|offline playlist=ID ranked=0/1, or game none (no match).
struct Game {
    struct Match {
        bool online;
        std::int32_t playlistId;
        bool ranked;
        bool operator==(const Match&) const = default;
    };
    std::optional<Match> match;
    bool operator==(const Game&) const = default;
};
// forfeit 0/1
struct Forfeit {
    bool canVote;
    bool operator==(const Forfeit&) const = default;
};
// party none|leader|member
struct Party {
    PartyRole role;
    bool operator==(const Party&) const = default;
};
// player ok|no-controller|no-pri
struct Player {
    PlayerPresence presence;
    bool operator==(const Player&) const = default;
};
// map NAME
struct Map {
    std::string name;
    bool operator==(const Map&) const = default;
};
// event NAME: the function's full name
struct Event {
    std::string function;
    bool operator==(const Event&) const = default;
};
// console LINE
struct Console {
    std::string line;
    bool operator==(const Console&) const = default;
};
// wait SECONDS, or wait alone: to the next pending timer.
struct Wait {
    std::optional<Millis> duration;
    bool operator==(const Wait&) const = default;
};
// click LABEL
struct Click {
    std::string label;
    bool operator==(const Click&) const = default;
};
struct Unload {
    bool operator==(const Unload&) const = default;
};
struct Load {
    bool operator==(const Load&) const = default;
};
// expect KIND TEXT, or expect no KIND TEXT: the timeline since the previous expect (or the
// start) holds, or does not hold, a line of that kind and text.
struct Expect {
    bool present;
    TimelineKind kind;
    std::string text;
    // The very next line of the timeline, not anywhere in the stretch: after the line the
    // expect before matched, or after the lines played.
    bool next = false;
    bool operator==(const Expect&) const = default;
};
} // namespace instruction

using Action =
    std::variant<instruction::Game, instruction::Forfeit, instruction::Party, instruction::Player,
                 instruction::Map, instruction::Event, instruction::Console, instruction::Wait,
                 instruction::Click, instruction::Unload, instruction::Load, instruction::Expect>;

// One line of a scenario, checked and ready to play.
struct Instruction {
    std::string source; // the line as written, for the timeline
    Action action;
    int line = 0; // where it stands in its file, counted from 1
};

// A playlist id as lines write it: a whole number that fits 32 bits with a sign, or nothing.
std::optional<std::int32_t> readPlaylistId(std::string_view text);
// What is wrong with a playlist id that is not one.
std::string playlistIdRule();

// The line that does what the action does, as the scenario language writes it: read back, it
// is the same action.
std::string lineOf(const Action& action);
// The action as an instruction, with its line.
Instruction instructionOf(Action action);
// Whether the entry is the line an expectation names: of its kind, with its text as held or as
// the console shows it (escaped), since an expectation may be copied from what run printed.
bool isExpectedLine(const instruction::Expect& expect, const TimelineEntry& entry);
// The expectation that a timeline holds the entry's line; nothing for an entry whose text a line
// cannot carry back as it is (a line break in it, blanks at its ends).
std::optional<instruction::Expect> expectationOf(const TimelineEntry& entry);

// A line that is not understood, cannot be played, or expects what did not happen: "FILE:LINE:
// what is wrong", and for an expectation the timeline's lines that show it. The message keeps
// every byte of the line it quotes, NUL included (what() stops at the first NUL).
class ScenarioError : public std::runtime_error {
public:
    enum class Kind {
        Refused, // not understood, or cannot be played
        Unmet,   // an expectation the timeline does not meet
    };

    explicit ScenarioError(std::string message, Kind kind = Kind::Refused,
                           std::vector<std::string> details = {})
        : std::runtime_error(message), message_(std::move(message)), kind_(kind),
          details_(std::move(details)) {}

    const std::string& message() const { return message_; }
    Kind kind() const { return kind_; }
    // Lines that go with the message: the timeline's, for an expectation.
    const std::vector<std::string>& details() const { return details_; }
    // The same error, said of that line of that file: "FILE:LINE: what is wrong".
    ScenarioError inFile(const std::string& fileName, int line) const {
        ScenarioError error(fileName + ":" + std::to_string(line) + ": " + message_, kind_,
                            details_);
        error.file_ = fileName;
        error.line_ = line;
        return error;
    }
    // Where it was said of, once said of a file's line: the file's name and the line.
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string message_;
    Kind kind_;
    std::vector<std::string> details_;
    std::string file_;
    int line_ = 0;
};

// The longest line the language takes, in bytes; a longer one is an error, and whatever reads
// lines need keep no more of one than this and a byte.
constexpr std::size_t kLongestScenarioLine = 64 * 1024;

// Throws ScenarioError for a line longer than kLongestScenarioLine.
void requireScenarioLineLength(std::string_view line);

// Reads a whole scenario. One instruction a line; blank lines and lines whose first non-blank
// character is '#' are skipped; carriage returns and a leading byte-order mark are ignored.
// Throws ScenarioError at the first line that is not understood.
std::vector<Instruction> readScenario(std::string_view text, const std::string& fileName);

// Reads one line; throws ScenarioError with just what is wrong (a line longer than
// kLongestScenarioLine among it). Nothing if the line holds no instruction (blank or a comment).
std::optional<Instruction> readScenarioLine(std::string_view line);

// The scenario language, one entry a keyword: how its lines are written and what they mean (for
// help), what may follow it (for completion), and how a line is read. The reader, the shell's
// help and completion and the window's input line all take it from here.
struct ScenarioKeyword {
    struct Form {
        std::string usage;   // "wait SECONDS"
        std::string meaning; // "the clock moves on; due timers fire"
    };
    // What the host can offer to complete with: its console's words and the page's labels.
    struct Sources {
        std::vector<std::string> consoleWords;
        std::vector<std::string> checkBoxLabels;
        std::vector<std::string> variables; // the console's variables, as a cvar line names one
    };
    // The words after the keyword, the one being typed left out.
    using Next = std::vector<std::string> (*)(const std::vector<std::string>& after,
                                              const Sources& sources);
    // What the line does, from what follows the keyword (split into words by the readers that
    // take words).
    using Read = Action (*)(std::string_view rest);
    // The line for an action of this keyword's kind; nothing for another kind.
    using Write = std::optional<std::string> (*)(const Action& action);

    std::string_view keyword;
    std::vector<Form> forms;
    Next next;
    Read read;
    Write write;
};
const std::vector<ScenarioKeyword>& scenarioKeywords();
const ScenarioKeyword* findScenarioKeyword(std::string_view keyword);
// The keywords in their order, as words and as "game, forfeit, ..." for the sentences that
// list them.
std::vector<std::string> scenarioKeywordNames();
std::string scenarioKeywordList();

// What may complete the word under the cursor, given the line before that word. After `click`,
// a label's words from the current one on, since labels hold blanks.
std::vector<std::string> scenarioCompletions(std::string_view lineBefore,
                                             const ScenarioKeyword::Sources& sources);

// Completing the word under the cursor, given the line up to the cursor: where that word starts,
// the candidates that begin with what was typed of it, and what to put in its place (their
// common start, and a blank after the only one unless it wants a value right after it).
struct LineCompletion {
    std::size_t wordStart = 0;
    std::vector<std::string> matches;
    std::string insert;
};
LineCompletion completeLine(std::string_view beforeCursor, const ScenarioKeyword::Sources& sources);
// The same from another list of what may come next (the language's and a program's own words),
// given the line before the word under the cursor.
using NextWords = std::function<std::vector<std::string>(std::string_view lineBefore)>;
LineCompletion completeFrom(std::string_view beforeCursor, const NextWords& next);

} // namespace sim
