// The exit texts, the training-map memory and the match-ended reset.
#include "LoadedPlugin.h"
#include "TimelineLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::freeplayAt;
using test::joined;
using test::kFreeplayOptions;
using test::LoadedPlugin;

// In the menus leaveMatch exits at once, so its launch text shows the remembered map.
std::string launchTextAfter(LoadedPlugin& plugin) {
    const auto lines = plugin.play({"console leaveMatch"});
    return lines.empty() ? "" : lines.front();
}

TEST(FreeplayLaunch, IsOneTextToTheGameConsoleAndNothingToTheHostConsole) {
    LoadedPlugin plugin;
    plugin.play({"console manualQueueEnabled 0"});
    plugin.takeJournal();
    plugin.play({"console leaveMatch"});
    EXPECT_THAT(plugin.takeJournal(),
                testing::Contains(testing::StartsWith("ExecuteUnrealCommand")).Times(1));
    EXPECT_THAT(plugin.world().journal().entries(),
                testing::Not(testing::Contains(testing::StartsWith("executeCommand"))));
    EXPECT_EQ(launchTextAfter(plugin),
              "0.000 game start EuroStadium_Night_P" + std::string(kFreeplayOptions));
}

TEST(FreeplayLaunch, PassesTheMapTextOnUnchanged) {
    LoadedPlugin plugin;
    plugin.play({"console trainingMap \"My Map?x=1 _P\""});
    EXPECT_EQ(launchTextAfter(plugin),
              "0.000 game start My Map?x=1 _P" + std::string(kFreeplayOptions));
}

TEST(FreeplayLaunch, AnEmptyMapIsSentAsIs) {
    LoadedPlugin plugin;
    plugin.play({"console trainingMap \"\"", "console manualQueueEnabled 0"});
    EXPECT_THAT(plugin.play({"console leaveMatch"}),
                testing::ElementsAre("0.000 game start " + std::string(kFreeplayOptions),
                                     "0.000 host cannot travel: no map given"));
}

// The map names the game reports, ordinary and odd: remembered by the "_P" rule alone (either
// case), whatever else they hold.
TEST(TrainingMapMemory, RemembersOnlyNamesEndingInUnderscoreP) {
    const std::string megabyte(1 << 20, 'x');
    const std::pair<std::string, bool> maps[] = {
        {"Map_P", true},         {"map_p", true},      {"_P", true},       {"Stadium_Day_p", true},
        {megabyte + "_P", true}, {"\xff\xfe_p", true}, {"sp ace_P", true}, {"P", false},
        {"Map_PX", false},       {"MapP", false},      {"Map-P", false},   {"", false},
        {"\"_P\"", false},       {"_", false},         {megabyte, false},
    };
    for (const auto& [map, remembered] : maps) {
        SCOPED_TRACE("map " + map.substr(0, 16));
        LoadedPlugin plugin;
        plugin.play({"console manualQueueEnabled 0"});
        plugin.world().game().map = map;
        plugin.world().runGameFunction(sim::kFreeplayLoaded);
        plugin.world().game().leaveToMenus();
        EXPECT_EQ(launchTextAfter(plugin), "0.000 game start " +
                                               (remembered ? map : std::string(test::kDefaultMap)) +
                                               std::string(kFreeplayOptions));
    }
}

// The memory writes the shared value only: the variable keeps its text until it is next set,
// and the player's setting wins again from then on.
TEST(TrainingMapMemory, WritesTheBoundValueNotTheVariable) {
    LoadedPlugin plugin;
    EXPECT_THAT(plugin.play({"map Park_P", "event freeplay-loaded"}), testing::IsEmpty());
    EXPECT_EQ(plugin.world().console().variables().find("trainingMap")->value,
              "EuroStadium_Night_P");
    plugin.play({"console manualQueueEnabled 0"});
    EXPECT_EQ(launchTextAfter(plugin), "0.000 game start Park_P" + std::string(kFreeplayOptions));
    plugin.play({"console trainingMap Wasteland_P"});
    EXPECT_EQ(launchTextAfter(plugin),
              "0.000 game start Wasteland_P" + std::string(kFreeplayOptions));
}

// Travelling to freeplay loads it, so the next automatic exit goes back to the same map.
TEST(TrainingMapMemory, TheNextMatchEndReturnsToTheMapLastTrainedOn) {
    LoadedPlugin plugin;
    plugin.play({"console unreal_command start Park_Night_P" + std::string(kFreeplayOptions),
                 "console queueEnabled 0", "game online playlist=11 ranked=1"});
    EXPECT_THAT(plugin.play({"event match-ended"}),
                testing::ElementsAreArray(freeplayAt("0.000", "Park_Night_P")));
}

TEST(TrainingMapMemory, WorksWhileThePluginIsOff) {
    LoadedPlugin plugin;
    plugin.play({"console QuillmereEnabled 0", "console manualQueueEnabled 0", "map Park_P",
                 "event freeplay-loaded"});
    EXPECT_EQ(launchTextAfter(plugin), "0.000 game start Park_P" + std::string(kFreeplayOptions));
}

TEST(GameDestroyed, ClearsTheMatchEndedFlagAlsoWhileThePluginIsOff) {
    for (const char* enabled : {"1", "0"}) {
        SCOPED_TRACE(std::string("QuillmereEnabled ") + enabled);
        LoadedPlugin plugin;
        plugin.play({std::string("console QuillmereEnabled ") + enabled,
                     "game online playlist=6 ranked=0", "event match-ended", "event destroyed"});
        EXPECT_THAT(plugin.play({"console leaveMatch"}),
                    testing::ElementsAre(test::refusalAt("0.000")));
    }
}

// Leaving a match destroys its game event, so the flag is down again once the player is out.
TEST(GameDestroyed, LeavingTheMatchClearsTheFlag) {
    LoadedPlugin plugin;
    plugin.play({"console launchFreeplayEnabled 0", "game online playlist=11 ranked=1",
                 "event match-ended", "game online playlist=11 ranked=1"});
    EXPECT_THAT(plugin.play({"console leaveMatch"}),
                testing::ElementsAre(test::refusalAt("0.000")));
}

} // namespace
