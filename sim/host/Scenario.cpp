#include "Scenario.h"

#include "sdk/ConsoleLine.h"
#include "sdk/World.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace sim {
namespace {

using Kind = Instruction::Kind;

constexpr double kLongestWaitSeconds = 1e9; // about 31 years of game time

[[noreturn]] void fail(const std::string& what) {
    throw ScenarioError(what);
}

const std::map<std::string_view, std::string_view>& eventAliases() {
    static const std::map<std::string_view, std::string_view> aliases = {
        {"match-ended", World::kMatchEnded},
        {"forfeit-changed", World::kForfeitChanged},
        {"freeplay-loaded", World::kFreeplayLoaded},
        {"destroyed", World::kDestroyed},
    };
    return aliases;
}

template <typename Value>
Value choose(std::string_view word, const std::map<std::string_view, Value>& choices,
             std::string_view what) {
    if (const auto found = choices.find(word); found != choices.end()) {
        return found->second;
    }
    std::string known;
    for (const auto& choice : choices) {
        known += known.empty() ? "" : ", ";
        known += choice.first;
    }
    fail(std::string(what) + " must be one of " + known + ", not \"" + std::string(word) + "\"");
}

const std::map<std::string_view, bool>& flags() {
    static const std::map<std::string_view, bool> values = {{"0", false}, {"1", true}};
    return values;
}

bool readFlag(std::string_view word, std::string_view what) {
    return choose(word, flags(), what);
}

std::int32_t readPlaylistId(std::string_view text) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc{} || end != text.data() + text.size()) {
        fail("playlist must be a whole number from -2147483648 to 2147483647, not \"" +
             std::string(text) + "\"");
    }
    return id;
}

// game online|offline playlist=ID ranked=0/1 (the two settings in any order), or game none
Instruction readGame(const std::vector<std::string>& after, std::string_view) {
    if (!after.empty() && after[0] == "none") {
        if (after.size() > 1) {
            fail("game none takes nothing after it");
        }
        return {.kind = Kind::GameNone};
    }
    if (after.empty()) {
        fail("game needs online, offline or none");
    }
    Instruction instruction{
        .kind = choose<Kind>(
            after[0], {{"online", Kind::GameOnline}, {"offline", Kind::GameOffline}}, "the game")};
    std::optional<std::int32_t> playlist;
    std::optional<bool> ranked;
    for (std::size_t i = 1; i < after.size(); ++i) {
        const std::string_view word = after[i];
        if (word.starts_with("playlist=") && !playlist) {
            playlist = readPlaylistId(word.substr(9));
        } else if (word.starts_with("ranked=") && !ranked) {
            ranked = readFlag(word.substr(7), "ranked");
        } else {
            fail("unexpected \"" + std::string(word) + "\" (expected playlist=ID ranked=0/1)");
        }
    }
    if (!playlist || !ranked) {
        fail("game " + after[0] + " needs playlist=ID and ranked=0/1");
    }
    instruction.playlistId = *playlist;
    instruction.flag = *ranked;
    return instruction;
}

Millis readWait(std::string_view text) {
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds)) {
        fail("wait needs a number of seconds, not \"" + std::string(text) + "\"");
    }
    if (seconds < 0.0 || seconds > kLongestWaitSeconds) {
        fail("wait must be from 0 to 1000000000 seconds");
    }
    return secondsToMillis(seconds);
}

void expectWords(const std::vector<std::string>& after, std::size_t count,
                 std::string_view keyword) {
    if (after.size() != count) {
        fail(std::string(keyword) +
             (count == 0 ? " takes nothing after it" : " takes one word after it"));
    }
}

void expectRest(std::string_view keyword, std::string_view rest, std::string_view what) {
    if (rest.empty()) {
        fail(std::string(keyword) + " needs " + std::string(what));
    }
}

using Words = std::vector<std::string>;
using Sources = ScenarioKeyword::Sources;

Words nothingNext(const Words&, const Sources&) {
    return {};
}

template <typename Value>
Words firstWordOf(const std::map<std::string_view, Value>& choices, const Words& after) {
    Words words;
    if (after.empty()) {
        for (const auto& choice : choices) {
            words.emplace_back(choice.first);
        }
    }
    return words;
}

const std::map<std::string_view, Instruction::PartyRole>& partyRoles() {
    static const std::map<std::string_view, Instruction::PartyRole> roles = {
        {"none", Instruction::PartyRole::None},
        {"leader", Instruction::PartyRole::Leader},
        {"member", Instruction::PartyRole::Member}};
    return roles;
}

const std::map<std::string_view, Instruction::PlayerState>& playerStates() {
    static const std::map<std::string_view, Instruction::PlayerState> states = {
        {"ok", Instruction::PlayerState::Ok},
        {"no-controller", Instruction::PlayerState::NoController},
        {"no-pri", Instruction::PlayerState::NoPri}};
    return states;
}

Words gameNext(const Words& after, const Sources&) {
    if (after.empty()) {
        return {"online", "offline", "none"};
    }
    if (after.front() == "none") {
        return {};
    }
    Words words;
    const auto given = [&](std::string_view prefix) {
        return std::any_of(after.begin() + 1, after.end(),
                           [&](const std::string& word) { return word.starts_with(prefix); });
    };
    if (!given("playlist=")) {
        words.emplace_back("playlist=");
    }
    if (!given("ranked=")) {
        words.insert(words.end(), {"ranked=0", "ranked=1"});
    }
    return words;
}

Instruction readForfeit(const Words& after, std::string_view) {
    expectWords(after, 1, "forfeit");
    return {.kind = Kind::Forfeit, .flag = readFlag(after[0], "forfeit")};
}

Instruction readParty(const Words& after, std::string_view) {
    expectWords(after, 1, "party");
    return {.kind = Kind::Party, .party = choose(after[0], partyRoles(), "party")};
}

Instruction readPlayer(const Words& after, std::string_view) {
    expectWords(after, 1, "player");
    return {.kind = Kind::Player, .player = choose(after[0], playerStates(), "player")};
}

Instruction readMap(const Words&, std::string_view rest) {
    expectRest("map", rest, "a name (\"\" for an empty one)");
    return {.kind = Kind::Map, .text = unquoteValue(rest)};
}

Instruction readEvent(const Words&, std::string_view rest) {
    expectRest("event", rest,
               "a function name or match-ended, forfeit-changed, freeplay-loaded, destroyed");
    if (const auto alias = eventAliases().find(rest); alias != eventAliases().end()) {
        return {.kind = Kind::Event, .text = std::string(alias->second)};
    }
    if (!rest.starts_with("Function ")) {
        fail("unknown event \"" + std::string(rest) +
             "\" (match-ended, forfeit-changed, freeplay-loaded, destroyed, or a full "
             "name such as \"Function TAGame.GameEvent_Soccar_TA.Destroyed\")");
    }
    return {.kind = Kind::Event, .text = std::string(rest)};
}

Instruction readConsole(const Words&, std::string_view rest) {
    expectRest("console", rest, "a console line");
    return {.kind = Kind::Console, .text = std::string(rest)};
}

Words consoleNext(const Words& after, const Sources& sources) {
    return after.empty() ? sources.consoleWords : Words{};
}

Instruction readWaitLine(const Words& after, std::string_view) {
    expectWords(after, 1, "wait");
    return {.kind = Kind::Wait, .waitMs = readWait(after[0])};
}

Instruction readClick(const Words&, std::string_view rest) {
    expectRest("click", rest, "the label of a check box");
    return {.kind = Kind::Click, .text = unquoteValue(rest)};
}

// Labels hold blanks: offer each label that starts with the words typed so far, from the word
// being typed on.
Words clickNext(const Words& after, const Sources& sources) {
    std::string typed;
    for (const auto& word : after) {
        typed += word + " ";
    }
    Words rests;
    for (const auto& label : sources.checkBoxLabels) {
        if (label.starts_with(typed)) {
            rests.push_back(label.substr(typed.size()));
        }
    }
    return rests;
}

Instruction readUnload(const Words& after, std::string_view) {
    expectWords(after, 0, "unload");
    return {.kind = Kind::Unload};
}

Instruction readLoad(const Words& after, std::string_view) {
    expectWords(after, 0, "load");
    return {.kind = Kind::Load};
}

Words forfeitNext(const Words& after, const Sources&) {
    return firstWordOf(flags(), after);
}
Words partyNext(const Words& after, const Sources&) {
    return firstWordOf(partyRoles(), after);
}
Words playerNext(const Words& after, const Sources&) {
    return firstWordOf(playerStates(), after);
}
Words eventNext(const Words& after, const Sources&) {
    return firstWordOf(eventAliases(), after);
}

std::string keywordList() {
    std::string list;
    for (const auto& entry : scenarioKeywords()) {
        list += list.empty() ? "" : ", ";
        list += entry.keyword;
    }
    return list;
}

} // namespace

const std::vector<ScenarioKeyword>& scenarioKeywords() {
    static const std::vector<ScenarioKeyword> keywords = {
        {"game",
         {{"game online playlist=ID ranked=0/1",
           "an online match is the current game (a forfeit vote is possible)"},
          {"game offline playlist=ID ranked=0/1",
           "a current game that is not online (no forfeit vote)"},
          {"game none", "no current game, nothing online"}},
         gameNext,
         readGame},
        {"forfeit",
         {{"forfeit 0/1", "the forfeit permission takes that value and the game runs its "
                          "forfeit-changed function"}},
         forfeitNext,
         readForfeit},
        {"party", {{"party none|leader|member", "the player's party"}}, partyNext, readParty},
        {"player",
         {{"player ok|no-controller|no-pri",
           "whether the player's controller and its replication info exist"}},
         playerNext,
         readPlayer},
        {"map",
         {{"map NAME", "the current map's name (no event); map \"\" for an empty one"}},
         nothingNext,
         readMap},
        {"event",
         {{"event NAME", "the game runs a function: match-ended, forfeit-changed, "
                         "freeplay-loaded, destroyed, or a full name"}},
         eventNext,
         readEvent},
        {"console",
         {{"console LINE", "a line typed at the host console: a setting, leaveMatch, ..."}},
         consoleNext,
         readConsole},
        {"wait",
         {{"wait SECONDS",
           "the clock moves on (0 to 1000000000 s, to the millisecond); due timers fire"}},
         nothingNext,
         readWaitLine},
        {"click",
         {{"click LABEL", "click the settings page's check box with that label"}},
         clickNext,
         readClick},
        {"unload",
         {{"unload", "the host lets the plugin go (settings stay)"}},
         nothingNext,
         readUnload},
        {"load", {{"load", "the host loads the plugin again"}}, nothingNext, readLoad},
    };
    return keywords;
}

const ScenarioKeyword* findScenarioKeyword(std::string_view keyword) {
    for (const auto& entry : scenarioKeywords()) {
        if (entry.keyword == keyword) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<Instruction> readScenarioLine(std::string_view line) {
    line = trimBlanks(line);
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const auto [keyword, rest] = splitHead(line);
    const auto* entry = findScenarioKeyword(keyword);
    if (!entry) {
        fail("unknown instruction \"" + std::string(keyword) + "\" (" + keywordList() + ")");
    }
    auto words = splitWords(line);
    words.erase(words.begin());
    Instruction instruction = entry->read(words, rest);
    instruction.source = line;
    return instruction;
}

std::vector<std::string> scenarioCompletions(std::string_view lineBefore,
                                             const ScenarioKeyword::Sources& sources) {
    auto words = splitWords(lineBefore);
    if (words.empty()) {
        std::vector<std::string> keywords;
        for (const auto& entry : scenarioKeywords()) {
            keywords.emplace_back(entry.keyword);
        }
        return keywords;
    }
    const auto* entry = findScenarioKeyword(words.front());
    if (!entry) {
        return {};
    }
    words.erase(words.begin());
    return entry->next(words, sources);
}

std::vector<Instruction> readScenario(std::string_view text, const std::string& fileName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<Instruction> instructions;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        try {
            if (auto instruction = readScenarioLine(line)) {
                instructions.push_back(std::move(*instruction));
            }
        } catch (const ScenarioError& error) {
            throw ScenarioError(fileName + ":" + std::to_string(lineNumber) + ": " + error.what());
        }
    }
    return instructions;
}

} // namespace sim
