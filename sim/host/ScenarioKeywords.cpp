// The scenario language's keywords, one row each: how a line is read, written and completed.
#include "Scenario.h"

#include "sdk/ConsoleLine.h"
#include "sdk/GameFunctions.h"
#include "sdk/NearestNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sim {
namespace {

using Words = std::vector<std::string>;
using Sources = ScenarioKeyword::Sources;

// Checked in seconds, before readSeconds converts to milliseconds, so the conversion gets only
// values from 0 to this limit.
constexpr double kLongestWaitSeconds = 1e9; // about 31 years of game time
// The cast to a whole number makes the text "0 to 1000000000"; to_string of the double itself
// would add decimals. The error message and the help both use it.
const std::string kWaitRange =
    "0 to " + std::to_string(static_cast<long long>(kLongestWaitSeconds));

inline constexpr NamedValue<bool> kFlags[] = {{"0", false}, {"1", true}};
inline constexpr NamedValue<bool> kGameKinds[] = {{"online", true}, {"offline", false}};
// Kept out of kGameKinds because it stands for no match at all, not for a value of online.
// readGame and gameNext therefore handle it apart from the table.
constexpr std::string_view kNoGame = "none";
constexpr std::string_view kClick = "click";
constexpr std::string_view kPlaylist = "playlist=";
constexpr std::string_view kRanked = "ranked=";
constexpr std::string_view kNot = "no";    // expect no ...
constexpr std::string_view kNext = "next"; // expect next ...

// Being noreturn, it can end functions that must return a value, such as choose and playlistIdIn,
// without a return after it. The error carries no file or line; readScenario adds those.
[[noreturn]] void fail(const std::string& what) {
    throw ScenarioError(what);
}

// The value a word names in the table, or an error listing the words it could be.
template <typename Table>
auto choose(std::string_view word, const Table& table, std::string_view what) {
    if (const auto value = valueNamed(table, word)) {
        return *value;
    }
    // Sorted so that the message does not depend on the table's order. With kFlags, the word "2"
    // and "ranked", it begins: ranked must be one of 0, 1, not "2".
    auto known = wordsIn(table);
    std::sort(known.begin(), known.end());
    std::string list;
    for (const auto& knownWord : known) {
        list += (list.empty() ? "" : ", ") + knownWord;
    }
    fail(std::string(what) + " must be one of " + list + ", not \"" + std::string(word) + "\"" +
         didYouMean(word, known));
}

// The table's words, when nothing follows the keyword yet.
template <typename Table> Words firstWordOf(const Table& table, const Words& after) {
    // Only the first word after the keyword comes from a table: once "leader" stands after party,
    // nothing more is offered.
    return after.empty() ? wordsIn(table) : Words{};
}

std::string eventShortNames() {
    return wordsOf(kHookedFunctions, ", ");
}

// The message knows just the counts 0 and 1, which are the ones the readers pass; another count
// needs wording of its own. Readers that take one word call this before they use after[0], which
// would otherwise be read from an empty list.
void expectWords(const Words& after, std::size_t count, std::string_view keyword) {
    if (after.size() != count) {
        fail(std::string(keyword) +
             (count == 0 ? " takes nothing after it" : " takes one word after it"));
    }
}

// For the keywords followed by text. What is missing is named by the caller, so the message can
// say what to write.
void expectRest(std::string_view keyword, std::string_view rest, std::string_view what) {
    if (rest.empty()) {
        fail(std::string(keyword) + " needs " + std::string(what));
    }
}

// The words after a keyword that takes words, not text. A note after them is refused with where
// notes go: taken as a word it would be an error that says nothing of notes.
Words wordsAfter(std::string_view keyword, std::string_view rest) {
    // In "wait 5 # pause" the words are "5", "#" and "pause", and the second is refused as a note.
    // The readers of map, event, console, click and expect do not come through here, so there a
    // '#' is part of the text.
    Words words = splitWords(rest);
    const auto note = std::find_if(words.begin(), words.end(),
                                   [](const auto& word) { return word.starts_with('#'); });
    if (note != words.end()) {
        fail("\"" + *note + "\" after " + std::string(keyword) +
             "'s words: a note goes on a line of its own, starting with #");
    }
    return words;
}

// Fills the completion place in the rows of keywords after which there is no list to offer: a free
// name, a number of seconds, or nothing.
Words nothingNext(const Words&, const Sources&) {
    return {};
}

std::int32_t playlistIdIn(std::string_view text) {
    if (const auto id = readPlaylistId(text)) {
        return *id;
    }
    fail(playlistIdRule() + ", not \"" + std::string(text) + "\"");
}

Action readGame(std::string_view rest) {
    const Words after = wordsAfter("game", rest);
    // Tested before choose, which would refuse "none" as a word that is not in kGameKinds.
    if (!after.empty() && after[0] == kNoGame) {
        if (after.size() > 1) {
            fail("game none takes nothing after it");
        }
        return instruction::Game{};
    }
    if (after.empty()) {
        fail("game needs online, offline or none");
    }
    const bool online = choose(after[0], kGameKinds, "the game");
    // Optionals tell a field not given yet from one given as 0. That lets the two come in either
    // order, and lets the loop notice a second one.
    std::optional<std::int32_t> playlist;
    std::optional<bool> ranked;
    for (std::size_t i = 1; i < after.size(); ++i) {
        const std::string_view word = after[i];
        // A repeated field fails the test for being unset and falls through to the error: in
        // "playlist=1 playlist=2" the second is reported as unexpected, and does not replace the
        // first.
        if (word.starts_with(kPlaylist) && !playlist) {
            playlist = playlistIdIn(word.substr(kPlaylist.size()));
        } else if (word.starts_with(kRanked) && !ranked) {
            ranked = choose(word.substr(kRanked.size()), kFlags, "ranked");
        } else {
            // Keeps the part up to and including '=', so that "playlst=10" is compared as
            // "playlst=" with the two field names, without its value. For a word with no '=', npos
            // + 1 wraps to 0 and the field is empty.
            const auto field = word.substr(0, word.find('=') + 1);
            fail("unexpected \"" + std::string(word) + "\" (expected playlist=ID ranked=0/1)" +
                 didYouMean(field, {std::string(kPlaylist), std::string(kRanked)}));
        }
    }
    // Both fields are required: the two optionals are dereferenced below, and a match has no
    // default for either.
    if (!playlist || !ranked) {
        fail("game " + after[0] + " needs playlist=ID and ranked=0/1");
    }
    return instruction::Game{instruction::Game::Match{online, *playlist, *ranked}};
}

Words gameNext(const Words& after, const Sources&) {
    if (after.empty()) {
        Words words = firstWordOf(kGameKinds, after);
        words.emplace_back(kNoGame);
        return words;
    }
    if (after.front() == kNoGame) {
        return {};
    }
    // Skips the first word, the game's kind. Starting at begin() + 1 is valid because an empty
    // list has already returned above.
    const auto given = [&](std::string_view prefix) {
        return std::any_of(after.begin() + 1, after.end(),
                           [&](const std::string& word) { return word.starts_with(prefix); });
    };
    Words words;
    // Offered as a bare prefix, since the ID is free for the user to type. The ranked field has
    // just two values, so it is offered as the finished words ranked=0 and ranked=1.
    if (!given(kPlaylist)) {
        words.emplace_back(kPlaylist);
    }
    if (!given(kRanked)) {
        for (const auto& flag : kFlags) {
            words.push_back(std::string(kRanked) + std::string(flag.word));
        }
    }
    return words;
}

Action readForfeit(std::string_view rest) {
    const Words after = wordsAfter("forfeit", rest);
    expectWords(after, 1, "forfeit");
    return instruction::Forfeit{choose(after[0], kFlags, "forfeit")};
}

Words forfeitNext(const Words& after, const Sources&) {
    return firstWordOf(kFlags, after);
}

Action readParty(std::string_view rest) {
    const Words after = wordsAfter("party", rest);
    expectWords(after, 1, "party");
    return instruction::Party{choose(after[0], kPartyRoles, "party")};
}

Words partyNext(const Words& after, const Sources&) {
    return firstWordOf(kPartyRoles, after);
}

Action readPlayer(std::string_view rest) {
    const Words after = wordsAfter("player", rest);
    expectWords(after, 1, "player");
    return instruction::Player{choose(after[0], kPlayerPresences, "player")};
}

Words playerNext(const Words& after, const Sources&) {
    return firstWordOf(kPlayerPresences, after);
}

Action readMap(std::string_view rest) {
    // A bare "map" is an error, so that an empty name has to be written on purpose, as a pair of
    // quotes.
    expectRest("map", rest, "a name (\"\" for an empty one)");
    return instruction::Map{unquoteValue(rest)};
}

Action readEvent(std::string_view rest) {
    expectRest("event", rest, "a function name or " + eventShortNames());
    // The short name is replaced by the full one here, so a line with either form gives an equal
    // action. The whole rest is looked up, so a short name with another word after it is not
    // found.
    if (const auto function = valueNamed(kHookedFunctions, rest)) {
        return instruction::Event{std::string(*function)};
    }
    // A full name need not be among the hooked functions: the prefix is the only check, and the
    // name is passed on as written.
    if (!rest.starts_with(kFunctionPrefix)) {
        fail("unknown event \"" + std::string(rest) + "\" (" + eventShortNames() +
             ", or a full name such as \"" + kDestroyed + "\")" +
             didYouMean(rest, wordsIn(kHookedFunctions)));
    }
    return instruction::Event{std::string(rest)};
}

Words eventNext(const Words& after, const Sources&) {
    return firstWordOf(kHookedFunctions, after);
}

Action readConsole(std::string_view rest) {
    expectRest("console", rest, "a console line");
    return instruction::Console{std::string(rest)};
}

Words consoleNext(const Words& after, const Sources& sources) {
    // Only the first word of the console line is completed; what follows it depends on the
    // console's own commands.
    return after.empty() ? sources.consoleWords : Words{};
}

Millis readSeconds(std::string_view text) {
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars also reads "inf" and "nan" as numbers. The finite test is needed for nan above
    // all: its comparisons are all false, so the range check below would let it pass. The end
    // check refuses "5s", and "1e999" fails as out of range.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds)) {
        fail("wait needs a number of seconds, not \"" + std::string(text) + "\"");
    }
    if (seconds < 0.0 || seconds > kLongestWaitSeconds) {
        fail("wait must be from " + kWaitRange + " seconds");
    }
    return secondsToMillis(seconds);
}

Action readWait(std::string_view rest) {
    const Words after = wordsAfter("wait", rest);
    if (after.empty()) {
        // No duration is not the same as zero: "wait" goes to the next pending timer, while "wait
        // 0" carries a duration of 0.
        return instruction::Wait{std::nullopt};
    }
    if (after.size() > 1) {
        fail("wait takes a number of seconds, or nothing to wait for the next timer");
    }
    return instruction::Wait{readSeconds(after[0])};
}

Action readClick(std::string_view rest) {
    expectRest("click", rest, "the label of a check box");
    return instruction::Click{unquoteValue(rest)};
}

// Labels hold blanks: offer each label that starts with the words typed so far, from the word
// being typed on.
Words clickNext(const Words& after, const Sources& sources) {
    // With "Auto" before the cursor, typed is "Auto ", and a label "Auto leave" offers "leave".
    // The blank at the end keeps "Automatic" from matching. With no words before the cursor typed
    // is empty, and each label is offered whole.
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

Action readUnload(std::string_view rest) {
    const Words after = wordsAfter("unload", rest);
    expectWords(after, 0, "unload");
    return instruction::Unload{};
}

Action readLoad(std::string_view rest) {
    const Words after = wordsAfter("load", rest);
    expectWords(after, 0, "load");
    return instruction::Load{};
}

// The timeline's kinds by the names its lines give them.
std::vector<NamedValue<TimelineKind>> timelineKindNames() {
    // Built from kTimelineKinds and nameOf in the same shape as the fixed tables, so that choose,
    // wordsOf and firstWordOf can take it, and a kind added to that list is read and completed
    // without a change here.
    std::vector<NamedValue<TimelineKind>> names;
    for (const auto kind : kTimelineKinds) {
        names.push_back({nameOf(kind), kind});
    }
    return names;
}

Action readExpect(std::string_view rest) {
    const std::string line =
        "a timeline line: its kind (" + wordsOf(timelineKindNames(), ", ") + ") and its text";
    expectRest("expect", rest, line + ", or no or next and such a line");
    // Splits once, and once more after a leading "no" or "next". For "no toast Hello" the first
    // head is "no", so present is false; the second split gives the kind "toast" and the text
    // "Hello".
    auto words = splitHead(rest);
    // As one head cannot be both words, next comes only with present true; writeExpect relies on
    // that.
    const bool present = words.head != kNot;
    const bool next = words.head == kNext;
    if (!present || next) {
        expectRest("expect " + std::string(words.head), words.rest, line);
        words = splitHead(words.rest);
    }
    const auto [word, text] = words;
    const auto kind = choose(word, timelineKindNames(), "the timeline line's kind");
    // The text is required because an expectation compares whole lines; a kind alone does not mean
    // any line of that kind.
    if (text.empty()) {
        fail("expect " + std::string(word) + " needs the line's text after its kind");
    }
    return instruction::Expect{present, kind, std::string(text), next};
}

Words expectNext(const Words& after, const Sources& sources) {
    // After "no" or "next" just the kinds may follow, so the two words are not offered a second
    // time. The empty list makes firstWordOf give the kinds although a word is already there.
    if (after.size() == 1 && (after.front() == kNot || after.front() == kNext)) {
        return firstWordOf(timelineKindNames(), {});
    }
    // After the kind, a console line's or a cvar line's first word is one the console knows.
    const auto kindAt =
        !after.empty() && (after.front() == kNot || after.front() == kNext) ? 1u : 0u;
    // True when the kind is the last finished word: for "console" kindAt is 0 and the size 1, for
    // "no console" they are 1 and 2. Further into the text nothing is offered.
    if (after.size() == kindAt + 1) {
        const std::string_view kind = after[kindAt];
        if (kind == nameOf(TimelineKind::Console)) {
            return sources.consoleWords;
        }
        if (kind == nameOf(TimelineKind::Cvar)) {
            return sources.variables;
        }
    }
    // Holds the kinds when nothing follows expect yet, and is empty otherwise, as after a toast's
    // kind, whose text is free.
    Words words = firstWordOf(timelineKindNames(), after);
    if (after.empty()) {
        words.emplace_back(kNot);
        words.emplace_back(kNext);
    }
    return words;
}

// The writers: each gives the line its reader reads back as the same instruction.

std::string flag(bool value) {
    // Goes through the table the readers use, so that a flag is written as the word choose
    // accepts.
    return std::string(wordFor(kFlags, value));
}

std::string writeGame(const instruction::Game& game) {
    if (!game.match) {
        return "game " + std::string(kNoGame);
    }
    // Both fields are written, in a fixed order, because readGame refuses a match without either:
    // "game online playlist=10 ranked=1". A negative ID is written with its minus sign, which
    // readPlaylistId accepts.
    return "game " + std::string(wordFor(kGameKinds, game.match->online)) + " " +
           std::string(kPlaylist) + std::to_string(game.match->playlistId) + " " +
           std::string(kRanked) + flag(game.match->ranked);
}

std::string writeForfeit(const instruction::Forfeit& forfeit) {
    return "forfeit " + flag(forfeit.canVote);
}

std::string writeParty(const instruction::Party& party) {
    return "party " + std::string(wordFor(kPartyRoles, party.role));
}

std::string writePlayer(const instruction::Player& player) {
    return "player " + std::string(wordFor(kPlayerPresences, player.presence));
}

std::string writeMap(const instruction::Map& map) {
    // Quoted so that an empty name still leaves something after the keyword; readMap refuses a
    // line with nothing there.
    return "map " + quoteValue(map.name);
}

// A hooked function by its short name, any other in full.
std::string writeEvent(const instruction::Event& event) {
    // An empty word means the function is not in the table. The full name is then written, which
    // readEvent takes if it has the prefix.
    const auto shortName = wordFor(kHookedFunctions, std::string_view(event.function));
    return "event " + (shortName.empty() ? event.function : std::string(shortName));
}

std::string writeConsole(const instruction::Console& console) {
    // Written without quotes or changes, as readConsole keeps the rest of the line as it stands.
    return "console " + console.line;
}

std::string writeWait(const instruction::Wait& wait) {
    // A missing duration must give the bare keyword: a written 0 would read back as a wait of no
    // length, not as one for the next timer.
    return wait.duration ? "wait " + formatSeconds(*wait.duration) : std::string("wait");
}

std::string writeClick(const instruction::Click& click) {
    return std::string(kClick) + " " + click.label;
}

std::string writeUnload(const instruction::Unload&) {
    return "unload";
}

std::string writeLoad(const instruction::Load&) {
    return "load";
}

std::string writeExpect(const instruction::Expect& expect) {
    // Tests next first, since such an expectation has present true as well and would otherwise
    // lose its word. The plain form has no word before the kind.
    return "expect " +
           (expect.next      ? std::string(kNext) + " "
            : expect.present ? std::string()
                             : std::string(kNot) + " ") +
           std::string(nameOf(expect.kind)) + " " + expect.text;
}

// A writer in the table's form: the line, for an instruction of its kind only.
template <typename Kind, std::string (*write)(const Kind&)>
std::optional<std::string> writeIf(const Action& action) {
    // get_if gives null when the action holds another kind, which becomes the empty answer that
    // lets lineOf go on to the next row. The writer is a template argument, so each use is a plain
    // function that fits the row's Write pointer.
    const auto* kind = std::get_if<Kind>(&action);
    return kind ? std::optional(write(*kind)) : std::nullopt;
}

} // namespace

const std::vector<ScenarioKeyword>& scenarioKeywords() {
    // Built at the first call and kept until the program ends, so the row pointers that
    // findScenarioKeyword hands out stay valid. Row order is the order in which keywords are
    // listed in messages. A new kind of action needs a row here besides its place in Action, or
    // lineOf returns an empty line for it.
    static const std::vector<ScenarioKeyword> keywords = {
        {"game",
         {{"game online playlist=ID ranked=0/1",
           "an online match is the current game (a forfeit vote is possible)"},
          {"game offline playlist=ID ranked=0/1",
           "a current game that is not online (no forfeit vote)"},
          {"game none", "no current game, nothing online"}},
         gameNext,
         readGame,
         writeIf<instruction::Game, writeGame>},
        {"forfeit",
         {{"forfeit 0/1", "the forfeit permission takes that value and the game runs its "
                          "forfeit-changed function"}},
         forfeitNext,
         readForfeit,
         writeIf<instruction::Forfeit, writeForfeit>},
        {"party",
         {{"party " + wordsOf(kPartyRoles, "|"), "the player's party"}},
         partyNext,
         readParty,
         writeIf<instruction::Party, writeParty>},
        {"player",
         {{"player " + wordsOf(kPlayerPresences, "|"),
           "whether the player's controller and its replication info exist"}},
         playerNext,
         readPlayer,
         writeIf<instruction::Player, writePlayer>},
        {"map",
         {{"map NAME", "the current map's name (no event); map \"\" for an empty one"}},
         nothingNext,
         readMap,
         writeIf<instruction::Map, writeMap>},
        {"event",
         {{"event NAME", "the game runs a function: " + eventShortNames() + ", or a full name"}},
         eventNext,
         readEvent,
         writeIf<instruction::Event, writeEvent>},
        {"console",
         {{"console LINE", "a line typed at the host console: a setting, leaveMatch, ..."}},
         consoleNext,
         readConsole,
         writeIf<instruction::Console, writeConsole>},
        {"wait",
         {{"wait SECONDS",
           "the clock moves on (" + kWaitRange + " s, to the millisecond); due timers fire"},
          {"wait", "the clock moves on to the next pending timer, which fires"}},
         nothingNext,
         readWait,
         writeIf<instruction::Wait, writeWait>},
        {kClick,
         {{"click LABEL", "click the settings page's check box with that label"}},
         clickNext,
         readClick,
         writeIf<instruction::Click, writeClick>},
        {"unload",
         {{"unload", "the host lets the plugin go (settings stay)"}},
         nothingNext,
         readUnload,
         writeIf<instruction::Unload, writeUnload>},
        {"load",
         {{"load", "the host loads the plugin again"}},
         nothingNext,
         readLoad,
         writeIf<instruction::Load, writeLoad>},
        {"expect",
         {{"expect KIND TEXT",
           "the timeline holds the line KIND TEXT exactly (as shown after the time; KIND is >, "
           "console, game, toast, cvar or host) since the expect lines before (or the start); "
           "else run and test count a failure (status 1), and the shell and the window say so "
           "and go on; a variable, console word or game word that does not exist is refused"},
          {"expect no KIND TEXT",
           "no line since the expect lines before (or the start) is exactly KIND TEXT, however "
           "near another is"},
          {"expect next KIND TEXT",
           "the very next line of the timeline is KIND TEXT: the one after the line the expect "
           "before matched, or the first after the lines played"}},
         expectNext,
         readExpect,
         writeIf<instruction::Expect, writeExpect>},
    };
    return keywords;
}

} // namespace sim
