// The simulated host console as a player meets it.
#include "LoadedPlugin.h"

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
        {"QUEUEENABLED 0", {"0.000 host unknown command \"QUEUEENABLED\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LoadedPlugin plugin;
        EXPECT_THAT(plugin.play({std::string("console ") + c.line}),
                    testing::ElementsAreArray(c.expected));
    }
}

TEST(HostConsole, AnUnloadedPluginsCommandsAreGone) {
    LoadedPlugin plugin;
    EXPECT_THAT(plugin.play({"unload", "console leaveMatch", "unload"}),
                testing::ElementsAre("0.000 host unknown command \"leaveMatch\"",
                                     "0.000 host the plugin is not loaded"));
    EXPECT_THAT(plugin.play({"load", "load"}),
                testing::ElementsAre("0.000 host the plugin is loaded already"));
}

// One rule for what reads as on, seen by the plugin through its bound switch: a decimal number
// other than zero, blanks around it allowed.
TEST(HostConsole, AValueReadsAsOnWhenItIsADecimalNumberOtherThanZero) {
    const std::pair<const char*, bool> values[] = {
        {"1", true},      {"+1", true},   {" 1", true},   {"1 ", true},   {"1.0", true},
        {"-0.5", true},   {"1e3", true},  {"0", false},   {"+0", false},  {"-0", false},
        {"0.0", false},   {"", false},    {"0x1", false}, {"inf", false}, {"nan", false},
        {"1e999", false}, {"+-1", false}, {"++1", false}, {"one", false}, {"1 2", false},
    };
    for (const auto& [value, on] : values) {
        SCOPED_TRACE(testing::PrintToString(value));
        LoadedPlugin plugin;
        plugin.world().console().setVariable(*plugin.world().console().variables().find("QuillmereEnabled"), value);
        EXPECT_EQ(*plugin.world().console().variables().find("QuillmereEnabled")->boolBindings.front().value,
                  on);
    }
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
    EXPECT_THAT(journal, testing::ElementsAre(testing::StartsWith("ExecuteUnrealCommand"),
                                              "SetTimeout 0.1", "GetCurrentMap",
                                              "executeCommand queue 1"));
    EXPECT_EQ(plugin.world().game().map, "EuroStadium_Night_P");
    EXPECT_FALSE(plugin.world().game().game->online);
}

} // namespace
