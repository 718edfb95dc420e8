// Reading scenario files: what is understood, and what stops a run before it starts.
#include "host/Scenario.h"
#include "sdk/ConsoleLine.h"
#include "sdk/GameFunctions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace act = sim::instruction;

// Lines end at LF, CR LF or a CR alone, each counted once: an expect line of a file whose lines
// end in CR alone is an expect line, not part of a line before it.
TEST(ScenarioReader, EndsALineAtEachOfTheThreeLineEnds) {
    // The four texts cover the line ends alone and mixed, with and without an end after the last
    // line. Each text still holds exactly three instructions, so neither a final line end nor its
    // absence may add or drop one.
    for (const char* text : {"map a\nmap b\nexpect > map b\n", "map a\r\nmap b\r\nexpect > map b",
                             "map a\rmap b\rexpect > map b\r", "map a\rmap b\r\nexpect > map b"}) {
        // PrintToString escapes control characters, so a failure shows \r and \n as text and tells
        // the four inputs apart.
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        const auto instructions = sim::readScenario(text, "file");
        // The assertion ends the test before the indexing below can run past a shorter list.
        ASSERT_EQ(instructions.size(), 3u);
        // Comparing the whole name catches a CR left behind at the end of the line, which would
        // make the name "b\r" instead of "b".
        EXPECT_EQ(instructions[1].action, sim::Action(act::Map{"b"}));
        EXPECT_EQ(instructions[2].line, 3);
    }
}

// One text is read in a single call and its instructions are compared by position with the table
// below, so a line added to the text needs its action at the same place in the table.
TEST(ScenarioReader, UnderstandsEveryInstruction) {
    // The byte order mark, the comment, the blank line and the leading spaces must all vanish
    // without yielding an instruction. The # also ends the last hex escape: a hex digit there,
    // such as the f of forfeit, would be taken into the escape. The line ends are mixed on
    // purpose, and the last line has none.
    const auto instructions = sim::readScenario("\xEF\xBB\xBF# a comment\r\n"
                                                "game online playlist=-2147483648 ranked=1\r\n"
                                                "\n"
                                                "   game offline ranked=0 playlist=34\n"
                                                "game none\n"
                                                "forfeit 0\n"
                                                "party member\n"
                                                "player no-pri\n"
                                                "map \"\"\n"
                                                "event destroyed\n"
                                                "event Function TAGame.Ball_TA.Explode\n"
                                                "console trainingMap \"A map\"\n"
                                                "wait 0.0004\n"
                                                "wait 1.5\n"
                                                "click \"Enable plugin\"\n"
                                                "unload\n"
                                                "load\n"
                                                "expect no host matchmaking",
                                                "file");
    // The lowest int is written as a subtraction because 2147483648 does not fit an int by itself.
    // Playlist and ranked may come in either order, as the second game line shows. Waits are held
    // in whole milliseconds, so 0.0004 seconds becomes 0 and 1.5 becomes 1500. Quotes around a map
    // or click name are dropped, while a console line keeps its own.
    const sim::Action expected[] = {
        act::Game{act::Game::Match{true, -2147483647 - 1, true}},
        act::Game{act::Game::Match{false, 34, false}},
        act::Game{},
        act::Forfeit{false},
        act::Party{sim::PartyRole::Member},
        act::Player{sim::PlayerPresence::NoReplicationInfo},
        act::Map{""},
        act::Event{sim::kDestroyed},
        act::Event{"Function TAGame.Ball_TA.Explode"},
        act::Console{"trainingMap \"A map\""},
        act::Wait{0},
        act::Wait{1500},
        act::Click{"Enable plugin"},
        act::Unload{},
        act::Load{},
        act::Expect{false, sim::TimelineKind::Host, "matchmaking"},
    };
    // The loop below indexes the table by the instruction's position, so a surplus instruction
    // would read past its end if the test went on.
    ASSERT_EQ(instructions.size(), std::size(expected));
    for (std::size_t i = 0; i < instructions.size(); ++i) {
        // The instruction's own source line is printed on failure, which names the faulty entry
        // without the need to print an action.
        EXPECT_TRUE(instructions[i].action == expected[i]) << instructions[i].source;
    }
    // The source is the text of the line without its CR, and the first one belongs to the game
    // line, not to the comment before it.
    EXPECT_EQ(instructions[0].source, "game online playlist=-2147483648 ranked=1");
}

// The language is written where it is read: each canonical line reads as its action, and each
// action writes that very line, for every keyword of the table and every field of a line.
TEST(ScenarioLanguage, WritesTheLineItReads) {
    // The lines are in canonical form, since the text written back must match to the byte:
    // playlist comes before ranked, and quotes appear only where the name needs them. An empty map
    // name needs them because a bare map is refused, and outer spaces need them to survive, while
    // the inner space of Enable plugin does not. A bare wait holds no number at all, which differs
    // from a wait of 0.
    const std::pair<const char*, sim::Action> rows[] = {
        {"game online playlist=-2147483648 ranked=1",
         act::Game{act::Game::Match{true, -2147483647 - 1, true}}},
        {"game offline playlist=34 ranked=0", act::Game{act::Game::Match{false, 34, false}}},
        // Each field varies on its own, so a writer that swaps two of them fails.
        {"game online playlist=2 ranked=0", act::Game{act::Game::Match{true, 2, false}}},
        {"game offline playlist=13 ranked=1", act::Game{act::Game::Match{false, 13, true}}},
        {"game none", act::Game{}},
        {"forfeit 1", act::Forfeit{true}},
        {"party leader", act::Party{sim::PartyRole::Leader}},
        {"player no-controller", act::Player{sim::PlayerPresence::NoController}},
        {"map \"\"", act::Map{""}},
        {"map \" Two words \"", act::Map{" Two words "}},
        {"map Ωmega_P", act::Map{"Ωmega_P"}},
        {"event match-ended", act::Event{sim::kMatchEnded}},
        {"event Function TAGame.Ball_TA.Explode", act::Event{"Function TAGame.Ball_TA.Explode"}},
        {"console trainingMap \"A map\"", act::Console{"trainingMap \"A map\""}},
        {"wait 0.001", act::Wait{1}},
        {"wait", act::Wait{std::nullopt}},
        {"click Enable plugin", act::Click{"Enable plugin"}},
        {"unload", act::Unload{}},
        {"load", act::Load{}},
        {"expect console queue", act::Expect{true, sim::TimelineKind::Console, "queue"}},
        {"expect no toast Quillmere | Quillmere is now enabled!",
         act::Expect{false, sim::TimelineKind::Toast, "Quillmere | Quillmere is now enabled!"}},
        {"expect > map \"\"", act::Expect{true, sim::TimelineKind::Played, "map \"\""}},
        {"expect next host matchmaking",
         act::Expect{true, sim::TimelineKind::Host, "matchmaking", true}},
    };
    // Gathers the first word of each row, so that the loop at the end can tell which keywords the
    // rows cover.
    std::set<std::string> keywords;
    for (const auto& [line, action] : rows) {
        SCOPED_TRACE(line);
        const auto read = sim::readScenarioLine(line);
        // The reader returns an optional, and the checks below dereference it.
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(read->action == action);
        EXPECT_EQ(sim::lineOf(action), line);
        // Reading the written line again checks the meaning apart from the spelling. If only the
        // check above fails, the writer chose another spelling of the same action; if this one
        // fails too, it lost or changed a value.
        EXPECT_TRUE(sim::readScenarioLine(sim::lineOf(action))->action == action);
        keywords.insert(std::string(sim::splitHead(line).head));
    }
    // This ties the rows to the language: a keyword added to the table fails here until a row for
    // it is added above.
    for (const auto& entry : sim::scenarioKeywords()) {
        EXPECT_TRUE(keywords.contains(std::string(entry.keyword))) << entry.keyword;
    }
}

// Each bad line is set among good ones in a small file, and the error must carry the file's name,
// the line's number and the fault.
TEST(ScenarioReader, NamesTheFileLineAndFault) {
    // The second string is only a part of the message, so a row can check just the hint or just
    // the list of choices. Some rows sit right at a limit: 2147483648 is one more than the largest
    // 32-bit int, while -2147483648 is accepted in the test above. The input 1e10 is read as a
    // number and fails the range, whereas inf is not taken as a number at all.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown instruction \"jump\""},
        {"gmae none", "unknown instruction \"gmae\" (game, forfeit, party, player, map, event, "
                      "console, wait, click, unload, load, expect); did you mean game?"},
        {"party leeder", "party must be one of leader, member, none, not \"leeder\"; did you "
                         "mean leader?"},
        {"event match-end", "; did you mean match-ended?"},
        {"game online playlst=11 ranked=1", "(expected playlist=ID ranked=0/1); did you mean "
                                            "playlist=?"},
        {"game", "game needs online, offline or none"},
        {"game online", "game online needs playlist=ID and ranked=0/1"},
        {"game online playlist=11", "game online needs playlist=ID and ranked=0/1"},
        {"game online playlist=11 ranked=2", "ranked must be one of 0, 1, not \"2\""},
        {"game online playlist=2147483648 ranked=0", "playlist must be a whole number"},
        {"game online playlist=eleven ranked=0", "playlist must be a whole number"},
        {"game online playlist=1 ranked=0 extra", "unexpected \"extra\""},
        {"game sideways playlist=1 ranked=0", "the game must be one of offline, online"},
        {"game none please", "game none takes nothing after it"},
        {"forfeit", "forfeit takes one word after it"},
        {"forfeit yes", "forfeit must be one of 0, 1"},
        {"party host", "party must be one of leader, member, none"},
        {"player gone", "player must be one of no-controller, no-pri, ok"},
        {"map", "map needs a name"},
        {"event", "event needs a function name"},
        {"event goal-scored", "unknown event \"goal-scored\""},
        {"console", "console needs a console line"},
        {"wait 1 2", "wait takes a number of seconds, or nothing to wait for the next timer"},
        {"wait -1", "wait must be from 0 to 1000000000 seconds"},
        {"wait 1e10", "wait must be from 0 to 1000000000 seconds"},
        {"wait soon", "wait needs a number of seconds"},
        {"wait inf", "wait needs a number of seconds"},
        {"click", "click needs the label of a check box"},
        {"unload now", "unload takes nothing after it"},
        // A note after an instruction's words is said to go on a line of its own.
        {"wait 1  # let timers fire",
         "\"#\" after wait's words: a note goes on a line of its own, starting with #"},
        {"game online playlist=1 ranked=0 #casual",
         "\"#casual\" after game's words: a note goes on a line of its own, starting with #"},
        {"expect", "expect needs a timeline line: its kind (>, console, game, toast, cvar, host)"},
        {"expect no", "expect no needs a timeline line"},
        {"expect consol queue", "the timeline line's kind must be one of >, console, cvar, "
                                "game, host, toast, not \"consol\""},
        {"expect no host", "expect host needs the line's text after its kind"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        // ThrowsMessage calls the lambda itself. It fails if nothing is thrown or if the exception
        // is of another type, so a bad line that is quietly accepted is caught as well.
        EXPECT_THAT(
            [&] {
                sim::readScenario(std::string("# first\n\nwait 1\n") + line + "\nwait 2\n",
                                  "x.scenario");
            },
            testing::ThrowsMessage<sim::ScenarioError>(testing::AllOf(
                testing::StartsWith("x.scenario:4: "), testing::HasSubstr(message))));
    }
}

// The scenario manual's list of lines is the language's own table, row for row.
TEST(ScenarioLanguage, TheManualListsEveryFormAsTheTableHasIt) {
#if defined(_WIN32)
    // GTEST_SKIP returns from the test, so on Windows the file below is never opened.
    GTEST_SKIP() << "the manual is read on the machine that built the tests";
#endif
    std::ifstream file(QUILLMERE_SCENARIO_MANUAL);
    // Without this stop, a file that did not open would read as an empty string, and each form
    // would be reported as missing from the manual instead of the one real cause.
    ASSERT_TRUE(file) << QUILLMERE_SCENARIO_MANUAL;
    // The empty braces make a default iterator, which stands for the end of the stream, so the
    // whole file is read.
    const std::string manual((std::istreambuf_iterator<char>(file)), {});
    for (const auto& entry : sim::scenarioKeywords()) {
        for (const auto& form : entry.forms) {
            std::string usage(form.usage);
            // The step of 2 passes both the inserted backslash and the bar it escapes. For a|b the
            // bar is at 1, the text becomes a\|b and the search goes on at 3. A step of 1 would
            // find the same bar again and never end.
            for (std::size_t at = 0; (at = usage.find('|', at)) != std::string::npos; at += 2) {
                usage.insert(at, "\\"); // a table cell escapes its bars
            }
            // The row is matched byte for byte, from the bar before the usage to the line end
            // after the last bar. Extra spaces that align the manual's columns would therefore
            // fail.
            EXPECT_THAT(manual, testing::HasSubstr("| `" + usage + "` | " +
                                                   std::string(form.meaning) + " |\n"));
        }
    }
}

// Completion offers what may come next at the cursor, from the same table: every line kind,
// each position, what was typed of the word so far, and what replaces it.
TEST(ScenarioLanguage, CompletesWhatTheLineCanTakeNext) {
    // The lists are told apart by position. The cases below draw on the first after console and
    // expect console, on the second after click, and on the third after expect cvar.
    const sim::ScenarioKeyword::Sources sources{{"leaveMatch", "queueEnabled", "queue"},
                                                {"Enable plugin", "Enable for casual"},
                                                {"queueEnabled"}};
    struct Case {
        const char* beforeCursor;
        std::vector<std::string> matches;
        // This is the longest start that the matches share, with a space added when a single match
        // finishes the word: "click " gives "Enable " from two labels, and "party l" gives "leader
        // ". A lone playlist= gets no space, since its value follows directly.
        const char* insert;
    };
    // What the line already holds narrows the offer: after ranked=1 only playlist= is left, and
    // after expect no neither no nor next is offered again. Free text such as a map name or a
    // number of seconds offers nothing, and neither does an unknown keyword.
    const Case cases[] = {
        {"",
         {"game", "forfeit", "party", "player", "map", "event", "console", "wait", "click",
          "unload", "load", "expect"},
         ""},
        {"pl", {"player"}, "player "},
        {"game ", {"online", "offline", "none"}, ""},
        {"game o", {"online", "offline"}, "o"},
        {"game online ", {"playlist=", "ranked=0", "ranked=1"}, ""},
        {"game online p", {"playlist="}, "playlist="},
        {"game online ranked=", {"ranked=0", "ranked=1"}, "ranked="},
        {"game online ranked=1 ", {"playlist="}, "playlist="},
        {"game online playlist=11 ranked=1 ", {}, ""},
        {"game none ", {}, ""},
        {"forfeit ", {"0", "1"}, ""},
        {"forfeit 1 ", {}, ""},
        {"party ", {"none", "leader", "member"}, ""},
        {"party l", {"leader"}, "leader "},
        {"player ", {"ok", "no-controller", "no-pri"}, ""},
        {"player no-", {"no-controller", "no-pri"}, "no-"},
        {"map ", {}, ""},
        {"event ", {"match-ended", "forfeit-changed", "freeplay-loaded", "destroyed"}, ""},
        {"event f", {"forfeit-changed", "freeplay-loaded"}, "f"},
        {"console ", {"leaveMatch", "queueEnabled", "queue"}, ""},
        {"console queueE", {"queueEnabled"}, "queueEnabled "},
        {"console leaveMatch ", {}, ""},
        {"wait ", {}, ""},
        {"click ", {"Enable plugin", "Enable for casual"}, "Enable "},
        {"click Enable ", {"plugin", "for casual"}, ""},
        {"click Enable p", {"plugin"}, "plugin "},
        {"unload ", {}, ""},
        {"load ", {}, ""},
        {"expect ", {">", "console", "game", "toast", "cvar", "host", "no", "next"}, ""},
        {"expect no ", {">", "console", "game", "toast", "cvar", "host"}, ""},
        {"expect next ", {">", "console", "game", "toast", "cvar", "host"}, ""},
        {"expect no c", {"console", "cvar"}, "c"},
        {"expect console ", {"leaveMatch", "queueEnabled", "queue"}, ""},
        {"expect no console lea", {"leaveMatch"}, "leaveMatch "},
        {"expect cvar ", {"queueEnabled"}, "queueEnabled "},
        {"expect next cvar q", {"queueEnabled"}, "queueEnabled "},
        {"expect console leaveMatch ", {}, ""},
        {"bogus ", {}, ""},
    };
    for (const auto& [beforeCursor, matches, insert] : cases) {
        SCOPED_TRACE(beforeCursor);
        const auto completion = sim::completeLine(beforeCursor, sources);
        // The order of the matches is left open; a missing, extra or repeated one fails.
        EXPECT_THAT(completion.matches, testing::UnorderedElementsAreArray(matches));
        EXPECT_EQ(completion.insert, insert);
        // The word being typed is what each match starts with, and completing it keeps every
        // byte typed before the cursor.
        const std::string_view line(beforeCursor);
        // A start past the end would make substr throw. Equality is valid: in "game " no word has
        // been begun, so it starts at 5, the line's size, and the typed part is empty.
        ASSERT_LE(completion.wordStart, line.size());
        for (const auto& match : completion.matches) {
            // In "click Enable p" the word starts at 13, so the typed part is "p" and the match is
            // "plugin", not the whole label.
            EXPECT_TRUE(match.starts_with(line.substr(completion.wordStart))) << match;
        }
        // An empty insert means there is nothing to put in. Otherwise the insert replaces the text
        // from the word's start: "click Enable " and "plugin " join into a line that still begins
        // with "click Enable p".
        if (!completion.insert.empty()) {
            EXPECT_TRUE((std::string(line.substr(0, completion.wordStart)) + completion.insert)
                            .starts_with(line));
        }
    }
}

} // namespace
