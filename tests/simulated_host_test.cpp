// The simulated host's own promises, driven directly: every other suite trusts them.
#include "sdk/GameConsole.h"
#include "sdk/GameFunctions.h"
#include "sdk/PlaylistClasses.h"
#include "sdk/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Travel as the game does it: a game that exists is destroyed (its hooks run) before freeplay
// loads or the menus show; from the menus, only freeplay's load runs. A line carries out at
// react(), never while the callback that sent it runs.
TEST(SimulatedGame, TravelDestroysTheGameBeforeFreeplayLoads) {
    struct Case {
        const char* what;
        bool inAGame;
        const char* line;
        std::vector<std::string> functions;
        const char* map;
    };
    const std::string start = std::string(sim::GameConsole::kStart) + " Park_P" +
                              std::string(sim::GameConsole::kFreeplayOptions);
    const Case cases[] = {
        {"freeplay from a match",
         true,
         start.c_str(),
         {sim::kDestroyed, sim::kFreeplayLoaded},
         "Park_P"},
        {"freeplay from the menus", false, start.c_str(), {sim::kFreeplayLoaded}, "Park_P"},
        {"the menus from a match", true, "disconnect", {sim::kDestroyed}, sim::GameModel::kMenuMap},
        {"the menus from the menus", false, "disconnect", {}, sim::GameModel::kMenuMap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim::GameModel game;
        if (c.inAGame) {
            game.startMatch(true, 11, false);
        }
        sim::Millis clock = 0;
        sim::Timeline timeline(clock);
        std::vector<std::string> ran;
        sim::GameConsole console(game, timeline, [&](const std::string& f) { ran.push_back(f); });
        console.send(c.line);
        EXPECT_THAT(ran, testing::IsEmpty()) << "travelled before react()";
        console.react();
        EXPECT_EQ(ran, c.functions);
        EXPECT_EQ(game.map, c.map);
        // Freeplay is an offline game of its own; the menus have none.
        EXPECT_EQ(game.game.has_value(), c.map != std::string(sim::GameModel::kMenuMap));
        EXPECT_FALSE(game.game && game.game->online);
    }
}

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

// The playlist classes the workbench shows, at each edge of each class, ranked or not.
TEST(SimulatedGame, ClassifiesPlaylists) {
    using enum sim::PlaylistClass;
    const std::tuple<std::int32_t, bool, sim::PlaylistClass> cases[] = {
        {0, false, Other},    {1, true, Casual},  {4, false, Casual},
        {5, true, Ranked},    {5, false, Other},  {6, true, Private},
        {8, false, Private},  {9, true, Ranked},  {22, true, Private},
        {24, false, Private}, {23, false, Other}, {34, true, Tournament},
        {11, true, Ranked},   {-4, false, Other}, {2147483647, true, Ranked},
    };
    for (const auto& [id, ranked, expected] : cases) {
        EXPECT_EQ(sim::classOfPlaylist(id, ranked), expected) << id << (ranked ? " ranked" : "");
    }
    EXPECT_EQ(sim::playlistClassesInWords(),
              "1, 2, 3, 4 casual; 6, 7, 8, 22, 24 private; 34 tournament; any other ranked or "
              "other");
}

// The party roles are what the plugin reads: no party is the leader id "0", a leader's is the
// player's own id, a member's another id; and the role taken is the role read back.
TEST(SimulatedGame, APartyRoleIsTheLeaderIdThePluginReads) {
    for (const auto& [word, role] : sim::kPartyRoles) {
        sim::GameModel game;
        game.player.takePartyRole(role);
        const auto& leader = game.player.partyLeaderId;
        switch (role) {
        case sim::PartyRole::None:
            EXPECT_EQ(leader, "0");
            break;
        case sim::PartyRole::Leader:
            EXPECT_EQ(leader, game.player.uniqueId);
            break;
        case sim::PartyRole::Member:
            EXPECT_NE(leader, "0");
            EXPECT_NE(leader, game.player.uniqueId);
            break;
        }
        EXPECT_EQ(game.player.partyRole(), role) << word;
    }
    for (const auto& [word, presence] : sim::kPlayerPresences) {
        sim::GameModel game;
        game.player.setPresence(presence);
        EXPECT_EQ(game.player.presence(), presence) << word;
    }
}

} // namespace
