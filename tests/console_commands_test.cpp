// "leaveMatch" and "toggleQuillmere" as the player types them.
#include "LoadedPlugin.h"
#include "TimelineLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::disconnectAt;
using test::freeplayAt;
using test::joined;
using test::Lines;
using test::LoadedPlugin;
using test::queueAt;

const std::string kRefusal = test::refusalAt("0.000");

TEST(LeaveMatch, RefusesARunningOnlineMatchWhateverTheSettings) {
    LoadedPlugin plugin;
    plugin.play({"game online playlist=11 ranked=1"});
    // Drops what the set-up wrote to the journal, so the checks below see the command's own calls
    // alone.
    plugin.takeJournal();
    EXPECT_THAT(plugin.play({"console leaveMatch"}), testing::ElementsAre(kRefusal));
    // The toast is all it sends; what it reads first is its own affair.
    const auto journal = plugin.takeJournal();
    EXPECT_THAT(journal, testing::Contains("Toast \"Quillmere\" \"Can't leave because "
                                           "game hasn't ended\" \"default\" 3.5 0 290 60"));
    // Any entry of another kind, such as a game command, fails this. The match is case-sensitive,
    // so "getCvar" would fail it too.
    EXPECT_THAT(journal, testing::Each(testing::AnyOf(testing::StartsWith("Get"),
                                                      testing::StartsWith("Toast"))));
}

// The two settings act independently: the first chooses between a freeplay launch and a plain
// disconnect at 0.000, the second decides whether the queue follows at 0.100. All four
// combinations are run.
TEST(LeaveMatch, FollowsItsOwnTwoSettingsOnceTheMatchHasEnded) {
    struct Case {
        const char* launchFreeplay;
        const char* queue;
        Lines expected;
    };
    const Case cases[] = {
        {"1", "1", joined({freeplayAt("0.000"), queueAt("0.100")})},
        {"1", "0", freeplayAt("0.000")},
        {"0", "1", joined({disconnectAt("0.000"), queueAt("0.100")})},
        {"0", "0", disconnectAt("0.000")},
    };
    // Each case has a plugin of its own, so no setting or match state carries over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("launch ") + c.launchFreeplay + ", queue " + c.queue);
        LoadedPlugin plugin;
        // The automatic exit is off, so only the command acts.
        plugin.play({"console QuillmereEnabled 0",
                     std::string("console manualLaunchFreeplayEnabled ") + c.launchFreeplay,
                     std::string("console manualQueueEnabled ") + c.queue,
                     "game online playlist=11 ranked=1", "event match-ended"});
        EXPECT_THAT(plugin.play({"console leaveMatch"}), testing::ElementsAreArray(c.expected));
    }
}

// No match-ended event is played here, so it is the lack of an online game that lets the exit
// through. Both settings are left at their defaults, which give the launch and then the queue.
TEST(LeaveMatch, WithoutAnOnlineGameLeavesWhateverTheFlag) {
    for (const char* game : {"game none", "game offline playlist=0 ranked=0"}) {
        SCOPED_TRACE(game);
        LoadedPlugin plugin;
        plugin.play({game});
        EXPECT_THAT(plugin.play({"console leaveMatch"}),
                    testing::ElementsAreArray(joined({freeplayAt("0.000"), queueAt("0.100")})));
    }
}

// Until the game event is destroyed the command acts each time. The launch to an empty map
// fails, so the player stays in the ended online match.
TEST(LeaveMatch, ActsEveryTimeItIsRunWhileTheMatchHasEnded) {
    LoadedPlugin plugin;
    // With the master switch off, match-ended causes no exit of its own, and with the queue off
    // the expected lines hold the launch alone.
    plugin.play({"console QuillmereEnabled 0", "console manualQueueEnabled 0",
                 "console trainingMap \"\"", "game online playlist=11 ranked=1",
                 "event match-ended"});
    // The empty map leaves nothing between "start " and the options, and the host's refusal to
    // travel is the second line. Two commands therefore give four lines.
    const Lines launch = {"0.000 game start " + std::string(test::kFreeplayOptions),
                          "0.000 host cannot travel: no map given"};
    EXPECT_THAT(plugin.play({"console leaveMatch", "console leaveMatch"}),
                testing::ElementsAreArray(joined({launch, launch})));
}

TEST(ToggleQuillmere, FlipsTheMasterSwitchAndSaysSoInAToast) {
    LoadedPlugin plugin;
    // A fresh plugin starts switched on, so the first toggle turns it off. The second runs on the
    // same plugin and must turn it on again, which shows that the command reads the current value.
    EXPECT_THAT(plugin.play({"console toggleQuillmere"}),
                testing::ElementsAre("0.000 console QuillmereEnabled 0",
                                     "0.000 cvar QuillmereEnabled 0",
                                     "0.000 toast Quillmere | Quillmere is now disabled!"));
    EXPECT_THAT(plugin.play({"console toggleQuillmere"}),
                testing::ElementsAre("0.000 console QuillmereEnabled 1",
                                     "0.000 cvar QuillmereEnabled 1",
                                     "0.000 toast Quillmere | Quillmere is now enabled!"));
}

// The command text is exactly name, one space, digit; the flag is true; the toast carries the
// fixed title, texture, time, type and size.
TEST(ToggleQuillmere, SendsTheExactSettingTextAndToast) {
    LoadedPlugin plugin;
    plugin.play({"console toggleQuillmere"});
    // The order is part of the check: the value is read, the opposite is sent as a command, and
    // the variable is read again before the toast goes out. The final 1 on the command entry is
    // the flag.
    EXPECT_THAT(plugin.takeJournal(),
                testing::ElementsAre("getCvar QuillmereEnabled", "getBoolValue QuillmereEnabled",
                                     "executeCommand QuillmereEnabled 0 1",
                                     "getCvar QuillmereEnabled", "getBoolValue QuillmereEnabled",
                                     "Toast \"Quillmere\" \"Quillmere is now disabled!\" "
                                     "\"default\" 3.5 0 290 60"));
    // The same toast as the world recorded it, past the journal's text. 3.5, 290 and 60 have exact
    // float values, so plain equality is enough.
    const auto& toast = plugin.world().toasts().back();
    EXPECT_EQ(toast.seconds, 3.5f);
    EXPECT_EQ(toast.type, 0);
    EXPECT_EQ(toast.width, 290.0f);
    EXPECT_EQ(toast.height, 60.0f);
}

TEST(ConsoleCommands, FurtherWordsMakeNoDifference) {
    // One plugin object per module: the two hosts take turns.
    std::vector<std::string> bare;
    {
        // The inner block destroys this plugin before the second one is made; only its lines,
        // copied into bare, outlive it.
        LoadedPlugin plugin;
        bare = plugin.play(
            {"console toggleQuillmere", "game online playlist=1 ranked=0", "console leaveMatch"});
    }
    LoadedPlugin plugin;
    // The toggle sets 0 here, so the extra 1 would show in the lines if it were taken as the value
    // to set.
    EXPECT_EQ(plugin.play({"console toggleQuillmere 1", "game online playlist=1 ranked=0",
                           "console leaveMatch now \"please\""}),
              bare);
    // Keeps two empty results from passing as equal. The toggle gives three lines (console, cvar
    // and toast), and leaveMatch gives one, its refusal, as the online match has not ended.
    EXPECT_EQ(bare.size(), 4u);
}

} // namespace
