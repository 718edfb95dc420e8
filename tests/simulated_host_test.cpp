// The simulated host's own promises, driven directly: every other suite trusts them.
#include "sdk/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Timers due at the same millisecond fire in the order they were armed; earlier ones first.
TEST(SimulatedHost, TimersFireByDueTimeThenInArmingOrder) {
    sim::World world;
    std::vector<std::string> fired;
    const auto arm = [&](sim::Millis due, std::string name) {
        world.services().armTimer(due, nullptr, [&fired, name] { fired.push_back(name); });
    };
    arm(100, "c");
    arm(50, "a");
    arm(100, "d");
    arm(100, "e");
    arm(50, "b");
    world.runOutTimers();
    EXPECT_THAT(fired, testing::ElementsAre("a", "b", "c", "d", "e"));
    EXPECT_EQ(world.now(), 100);
}

// What the game does in reaction to a console line happens after the callback that sent it has
// returned, at the same time: inside the callback, the game has not moved yet.
TEST(SimulatedHost, AGameReactionRunsAfterTheCallbackThatCausedIt) {
    sim::World world;
    world.game().startMatch(true, 11, true);
    bool onlineInsideCallback = false;
    world.services().addHook(sim::kMatchEnded, nullptr, [&](std::string) {
        world.services().executeGameCommand("disconnect");
        onlineInsideCallback = world.game().game && world.game().game->online;
    });
    world.runGameFunction(sim::kMatchEnded);
    EXPECT_TRUE(onlineInsideCallback);
    EXPECT_FALSE(world.game().game);
    EXPECT_THAT(world.timeline().lines(), testing::Contains("0.000 host back to the menus"));
}

} // namespace
