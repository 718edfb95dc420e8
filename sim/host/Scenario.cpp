#include "Scenario.h"

#include "sdk/ConsoleLine.h"
#include "sdk/World.h"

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

bool readFlag(std::string_view word, std::string_view what) {
    return choose<bool>(word, {{"0", false}, {"1", true}}, what);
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

// game online|offline playlist=ID ranked=0/1 (the two settings in any order)
void readGame(Instruction& instruction, const std::vector<std::string>& words) {
    if (words.size() >= 2 && words[1] == "none") {
        if (words.size() > 2) {
            fail("game none takes nothing after it");
        }
        instruction.kind = Kind::GameNone;
        return;
    }
    if (words.size() < 2) {
        fail("game needs online, offline or none");
    }
    instruction.kind = choose<Kind>(
        words[1], {{"online", Kind::GameOnline}, {"offline", Kind::GameOffline}}, "the game");
    std::optional<std::int32_t> playlist;
    std::optional<bool> ranked;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word.starts_with("playlist=") && !playlist) {
            playlist = readPlaylistId(word.substr(9));
        } else if (word.starts_with("ranked=") && !ranked) {
            ranked = readFlag(word.substr(7), "ranked");
        } else {
            fail("unexpected \"" + std::string(word) + "\" (expected playlist=ID ranked=0/1)");
        }
    }
    if (!playlist || !ranked) {
        fail("game " + words[1] + " needs playlist=ID and ranked=0/1");
    }
    instruction.playlistId = *playlist;
    instruction.flag = *ranked;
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

void expectWords(const std::vector<std::string>& words, std::size_t count) {
    if (words.size() != count) {
        fail(words[0] + (count == 1 ? " takes nothing after it" : " takes one word after it"));
    }
}

void expectRest(std::string_view keyword, std::string_view rest, std::string_view what) {
    if (rest.empty()) {
        fail(std::string(keyword) + " needs " + std::string(what));
    }
}

} // namespace

std::optional<Instruction> readScenarioLine(std::string_view line) {
    line = trimBlanks(line);
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const auto [keyword, rest] = splitHead(line);
    const auto words = splitWords(line);
    Instruction instruction{Kind::Load, std::string(line), {}};
    if (keyword == "game") {
        readGame(instruction, words);
    } else if (keyword == "forfeit") {
        expectWords(words, 2);
        instruction.kind = Kind::Forfeit;
        instruction.flag = readFlag(words[1], "forfeit");
    } else if (keyword == "party") {
        expectWords(words, 2);
        instruction.kind = Kind::Party;
        instruction.party =
            choose<Instruction::PartyRole>(words[1],
                                           {{"none", Instruction::PartyRole::None},
                                            {"leader", Instruction::PartyRole::Leader},
                                            {"member", Instruction::PartyRole::Member}},
                                           "party");
    } else if (keyword == "player") {
        expectWords(words, 2);
        instruction.kind = Kind::Player;
        instruction.player = choose<Instruction::PlayerState>(
            words[1],
            {{"ok", Instruction::PlayerState::Ok},
             {"no-controller", Instruction::PlayerState::NoController},
             {"no-pri", Instruction::PlayerState::NoPri}},
            "player");
    } else if (keyword == "map") {
        expectRest(keyword, rest, "a name (\"\" for an empty one)");
        instruction.kind = Kind::Map;
        instruction.text = unquoteValue(rest);
    } else if (keyword == "event") {
        expectRest(keyword, rest,
                   "a function name or match-ended, forfeit-changed, "
                   "freeplay-loaded, destroyed");
        instruction.kind = Kind::Event;
        if (const auto alias = eventAliases().find(rest); alias != eventAliases().end()) {
            instruction.text = alias->second;
        } else if (rest.starts_with("Function ")) {
            instruction.text = rest;
        } else {
            fail("unknown event \"" + std::string(rest) +
                 "\" (match-ended, forfeit-changed, freeplay-loaded, destroyed, or a full "
                 "name such as \"Function TAGame.GameEvent_Soccar_TA.Destroyed\")");
        }
    } else if (keyword == "console") {
        expectRest(keyword, rest, "a console line");
        instruction.kind = Kind::Console;
        instruction.text = rest;
    } else if (keyword == "wait") {
        expectWords(words, 2);
        instruction.kind = Kind::Wait;
        instruction.waitMs = readWait(words[1]);
    } else if (keyword == "click") {
        expectRest(keyword, rest, "the label of a check box");
        instruction.kind = Kind::Click;
        instruction.text = unquoteValue(rest);
    } else if (keyword == "unload" || keyword == "load") {
        expectWords(words, 1);
        instruction.kind = keyword == "load" ? Kind::Load : Kind::Unload;
    } else {
        fail("unknown instruction \"" + std::string(keyword) +
             "\" (game, forfeit, party, player, map, event, console, wait, click, unload, load)");
    }
    return instruction;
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
