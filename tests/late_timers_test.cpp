// A host may keep a plugin's pending timers after it let the plugin go: a late timer must do
// nothing and touch no freed memory (the sanitizer build checks the latter).
#include "LoadedPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using test::LoadedPlugin;

struct Case {
    const char* name;
    std::vector<std::string> lines; // arm a timer, then unload before it fires
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LateTimer : public testing::TestWithParam<Case> {};

TEST_P(LateTimer, DoesNothingOnceThePluginIsGone) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "host keeps timers" : "host drops timers");
        LoadedPlugin plugin({.keepTimersOnUnload = keep});
        plugin.playNow(GetParam().lines);
        EXPECT_EQ(plugin.world().timers().pending(), keep ? 1u : 0u);
        EXPECT_THAT(plugin.play({"wait 5"}), testing::IsEmpty());
        EXPECT_EQ(plugin.world().timers().pending(), 0u);
    }
}

const Case kCases[] = {
    {"DelayedExit",
     {"console delayLeaveEnabled 1", "console queueEnabled 0", "game online playlist=11 ranked=1",
      "event match-ended", "unload"}},
    {"DelayedQueueAfterForfeit", {"game online playlist=11 ranked=0", "forfeit 0", "unload"}},
    {"DelayedQueueAfterLeaveMatch", {"console leaveMatch", "unload"}},
};
INSTANTIATE_TEST_SUITE_P(Unloaded, LateTimer, testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A timer from before an unload stays harmless after the plugin is loaded again: it belongs to
// the old object, not to the new one at what may be the same address.
TEST(LateTimer, DoesNotReachAReloadedPlugin) {
    LoadedPlugin plugin({.keepTimersOnUnload = true});
    plugin.playNow({"console leaveMatch", "unload", "load"});
    ASSERT_EQ(plugin.world().timers().pending(), 1u);
    EXPECT_THAT(plugin.play({"wait 1"}), testing::IsEmpty());
}

} // namespace
