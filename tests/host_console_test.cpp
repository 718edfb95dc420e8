// The simulated host console as a player meets it.
#include "LoadedPlugin.h"
#include "sdk/NearestNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::LoadedPlugin;

TEST(HostConsole, AnswersEveryKindOfLine) {
    struct Case {
        const char* line;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"queue", {"0.000 host matchmaking"}},
        {"frobnicate now", {"0.000 host unknown command \"frobnicate\""}},
        {"queueEnabled", {"0.000 host queueEnabled is \"1\""}},
        {"queueEnabled 1", {}},
        {"queueEnabled   0  ", {"0.000 cvar queueEnabled 0"}},
        {"trainingMap \"Two Words_P\"", {"0.000 cvar trainingMap Two Words_P"}},
        {"unreal_command", {"0.000 host unreal_command needs a line for the game console"}},
        {"unreal_command fly", {"0.000 host the game does not know \"fly\""}},
        {"unreal_command disconnect", {"0.000 host back to the menus"}},
        // Names are case-sensitive; an unknown one is answered with the nearest known names.
        {"QUEUEENABLED 0",
         {"0.000 host unknown command \"QUEUEENABLED\"; did you mean queueEnabled?"}},
        {"queueEnable 0",
         {"0.000 host unknown command \"queueEnable\"; did you mean queueEnabled?"}},
        {"leavematch", {"0.000 host unknown command \"leavematch\"; did you mean leaveMatch?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LoadedPlugin plugin;
        EXPECT_THAT(plugin.play({std::string("console ") + c.line}),
                    testing::ElementsAreArray(c.expected));
    }
}

// The names nearest a word: a few typing mistakes away, case aside, the nearest first, three at
// most; none when nothing is near.
TEST(NearestNames, AreAFewMistakesAway) {
    const std::vector<std::string> known{"game",          "map",           "party",
                                         "player",        "queue",         "queueEnabled",
                                         "casualEnabled", "privateEnabled"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"gmae", {"game"}},                   // two letters swapped
        {"queueEnable", {"queueEnabled"}},    // a letter missing
        {"CASUALENABLED", {"casualEnabled"}}, // case aside
        {"plyer", {"player"}},                // the nearest first, the others as near
        {"mapp", {"map"}},
        {"pary", {"party"}},
        {"xyz", {}}, // nothing near
        {"queueEnabledd", {"queueEnabled"}},
        {"enabled", {}},
    };
    for (const auto& [word, names] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(sim::nearestNames(word, known), names);
    }
    EXPECT_EQ(sim::nearestNames("ab", {"aa", "ab", "bb", "ba", "abc", "a"}).size(), 3u);
    EXPECT_EQ(sim::didYouMean("mab", {"map", "mob"}), "; did you mean map or mob?");
    EXPECT_EQ(sim::didYouMean("-x", {"-h", "-X"}),
              "; did you mean -X?"); // a letter or two: case only
    EXPECT_EQ(sim::didYouMean("zzz", {"map"}), "");
}

TEST(HostConsole, AnUnloadedPluginsCommandsAreGone) {
    LoadedPlugin plugin;
    EXPECT_THAT(plugin.play({"unload", "console leaveMatch", "unload"}),
                testing::ElementsAre("0.000 host unknown command \"leaveMatch\"",
                                     "0.000 host the plugin is not loaded"));
    EXPECT_THAT(plugin.play({"load", "load"}),
                testing::ElementsAre("0.000 host the plugin is loaded already"));
}

// The game reacts to a travel after the callback that sent it has returned: leaveMatch arms its
// queue timer after the launch text, and only then does the freeplay load reach the plugin.
TEST(GameReactions, HappenAfterThePluginCallbackReturns) {
    LoadedPlugin plugin;
    plugin.play(
        {"console QuillmereEnabled 0", "game online playlist=11 ranked=1", "event match-ended"});
    plugin.takeJournal();
    plugin.play({"console leaveMatch"});
    // What leaveMatch reads before it acts is its own affair; the freeplay load's map read
    // coming after its timer is armed is the host's promise.
    auto journal = plugin.takeJournal();
    std::erase(journal, "GetOnlineGame");
    EXPECT_THAT(journal,
                testing::ElementsAre(testing::StartsWith("ExecuteUnrealCommand"), "SetTimeout 0.1",
                                     "GetCurrentMap", "executeCommand queue 1"));
    EXPECT_EQ(plugin.world().game().map, "EuroStadium_Night_P");
    EXPECT_FALSE(plugin.world().game().game->online);
}

} // namespace
