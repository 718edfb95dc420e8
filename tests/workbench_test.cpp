// The workbench's own parts, one by one: the window's recorded session and clock, the match its
// buttons start, and the history that shells share.
#include "GuiClock.h"
#include "GuiSession.h"
#include "LoadedPlugin.h"
#include "NextMatch.h"
#include "ShellHistory.h"
#include "TestFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Workbench = test::TestFolder;

// Every line played in the window is kept, with the waits that let the host's clock catch up,
// and reaches the recording at once; a line not understood changes nothing.
TEST_F(Workbench, TheSessionKeepsAndRecordsWhatIsPlayed) {
    test::LoadedPlugin plugin;
    const auto file = folder / "session.scenario";
    workbench::GuiSession session(plugin.host, file);
    session.play("console queueEnabled 0", 0);
    EXPECT_THROW(session.play("bogus", 100), sim::ScenarioError);
    session.clicked("Enable plugin", 250);
    session.catchUp(250);
    session.play("  # a comment plays nothing", 300);
    EXPECT_THAT(session.lines(), testing::ElementsAre("console queueEnabled 0", "wait 0.250",
                                                      "click Enable plugin"));
    EXPECT_EQ(readText(file), session.text());
    EXPECT_THAT(session.text(), testing::EndsWith("\nconsole queueEnabled 0\nwait 0.250\n"
                                                  "click Enable plugin\n"));
    EXPECT_THAT(plugin.world().timeline().lines(),
                testing::Contains("0.250 > click Enable plugin"));
    session.finishRecording();
    EXPECT_THAT(session.recordingFailure(), testing::IsEmpty());
}

// The window's clock stands still while paused, moves on only forwards, and runs on from where
// it was moved to.
TEST(WorkbenchClock, MovesOnlyForwards) {
    workbench::GuiClock clock(1000, false);
    EXPECT_EQ(clock.now(), 1000);
    clock.moveTo(1500);
    clock.moveTo(1200);
    EXPECT_EQ(clock.now(), 1500);
    clock.resume();
    EXPECT_GE(clock.now(), 1500);
    clock.pause();
    const auto paused = clock.now();
    EXPECT_EQ(clock.now(), paused);
    EXPECT_FALSE(clock.running());
}

// The next match follows each online match as it starts, and freeplay leaves it alone.
TEST(NextMatch, FollowsTheCurrentOnlineMatch) {
    workbench::NextMatch next;
    sim::GameModel game;
    next.follow(game.game);
    EXPECT_EQ(next.line(true), "game online playlist=11 ranked=1");
    game.startMatch(true, 22, false);
    next.follow(game.game);
    EXPECT_EQ(next.line(false), "game offline playlist=22 ranked=0");
    next.playlist = 3; // typed into the field while the match goes on
    next.follow(game.game);
    EXPECT_EQ(next.playlist, 3);
    game.startFreeplay("Park_P");
    next.follow(game.game);
    EXPECT_EQ(next.line(true), "game online playlist=3 ranked=0");
    game.startMatch(true, 22, false); // the same match again is a change
    next.follow(game.game);
    EXPECT_EQ(next.playlist, 22);
}

// The history keeps the last lines of every shell, oldest first, and reads the line editor's
// own format too.
TEST_F(Workbench, TheHistoryKeepsTheLastLinesOfEveryShell) {
    const auto file = folder / "history";
    workbench::ShellHistory first(file, 3);
    workbench::ShellHistory second(file, 3);
    first.add("map a");
    second.add("map b");
    first.add("map c");
    second.add("map d");
    EXPECT_THAT(first.lines(), testing::ElementsAre("map b", "map c", "map d"));
    writeText(file, "_HiStOrY_V2_\nmap\\040old\\\\one\n");
    EXPECT_THAT(first.lines(), testing::ElementsAre("map old\\one"));
}

} // namespace
