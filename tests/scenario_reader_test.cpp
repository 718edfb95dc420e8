// Reading scenario files: what is understood, and what stops a run before it starts.
#include "host/Scenario.h"
#include "sdk/GameFunctions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace act = sim::instruction;

TEST(ScenarioReader, UnderstandsEveryInstruction) {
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
                                                "load",
                                                "file");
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
    };
    ASSERT_EQ(instructions.size(), std::size(expected));
    for (std::size_t i = 0; i < instructions.size(); ++i) {
        EXPECT_TRUE(instructions[i].action == expected[i]) << instructions[i].source;
    }
    EXPECT_EQ(instructions[0].source, "game online playlist=-2147483648 ranked=1");
}

TEST(ScenarioReader, NamesTheFileLineAndFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown instruction \"jump\""},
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
        {"wait", "wait takes one word after it"},
        {"wait -1", "wait must be from 0 to 1000000000 seconds"},
        {"wait 1e10", "wait must be from 0 to 1000000000 seconds"},
        {"wait soon", "wait needs a number of seconds"},
        {"wait inf", "wait needs a number of seconds"},
        {"click", "click needs the label of a check box"},
        {"unload now", "unload takes nothing after it"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        EXPECT_THAT(
            [&] {
                sim::readScenario(std::string("# first\n\nwait 1\n") + line + "\nwait 2\n",
                                  "x.scenario");
            },
            testing::ThrowsMessage<sim::ScenarioError>(testing::AllOf(
                testing::StartsWith("x.scenario:4: "), testing::HasSubstr(message))));
    }
}

// The README's list of lines is the language's own table, row for row.
TEST(ScenarioLanguage, TheReadmeListsEveryFormAsTheTableHasIt) {
#if defined(_WIN32)
    GTEST_SKIP() << "the README is read on the machine that built the tests";
#endif
    std::ifstream file(QUILLMERE_README);
    ASSERT_TRUE(file) << QUILLMERE_README;
    const std::string readme((std::istreambuf_iterator<char>(file)), {});
    for (const auto& entry : sim::scenarioKeywords()) {
        for (const auto& form : entry.forms) {
            std::string usage(form.usage);
            for (std::size_t at = 0; (at = usage.find('|', at)) != std::string::npos; at += 2) {
                usage.insert(at, "\\"); // a table cell escapes its bars
            }
            EXPECT_THAT(readme, testing::HasSubstr("| `" + usage + "` | " +
                                                   std::string(form.meaning) + " |\n"));
        }
    }
}

// Completion offers what the line can take next, from the same table.
TEST(ScenarioLanguage, CompletesWhatTheLineCanTakeNext) {
    const sim::ScenarioKeyword::Sources sources{{"leaveMatch", "queueEnabled"},
                                                {"Enable plugin", "Enable for casual"}};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"game ", {"online", "offline", "none"}},
        {"game online ", {"playlist=", "ranked=0", "ranked=1"}},
        {"game online ranked=1 ", {"playlist="}},
        {"game none ", {}},
        {"console ", {"leaveMatch", "queueEnabled"}},
        {"console leaveMatch ", {}},
        {"click Enable ", {"plugin", "for casual"}},
        {"click ", {"Enable plugin", "Enable for casual"}},
        {"wait ", {}},
        {"party ", {"leader", "member", "none"}},
        {"bogus ", {}},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_THAT(sim::scenarioCompletions(line, sources),
                    testing::UnorderedElementsAreArray(expected));
    }
}

} // namespace
