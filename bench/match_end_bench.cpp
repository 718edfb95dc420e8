// The plugin's work at a match's end, and the floor: the same host calls made without it.
#include "BenchHost.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using bench::AllocationsPerIteration;
using bench::BenchHost;

struct MatchCase {
    std::int32_t playlistId;
    bool ranked;
    std::vector<std::string> consoleLines; // settings, typed before the run
    const char* party = "0";               // the party leader id ("0": no party)
};

void BM_MatchEnded(benchmark::State& state, const MatchCase& match) {
    BenchHost host;
    for (const auto& line : match.consoleLines) {
        host.world().typeConsoleLine(line);
    }
    host.world().game().player.partyLeaderId = match.party;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        host.startMatch(match.playlistId, match.ranked);
        host.world().runGameFunction(sim::kMatchEnded);
        host.world().runOutTimers();
        bench::trimTimeline(host.world());
    }
    allocations.stop();
}
// Queue, then freeplay: the default settings on a ranked playlist, no party.
BENCHMARK_CAPTURE(BM_MatchEnded, ranked_defaults, MatchCase{11, true, {}});
BENCHMARK_CAPTURE(BM_MatchEnded, to_menus, MatchCase{11, true, {"launchFreeplayEnabled 0"}});
BENCHMARK_CAPTURE(BM_MatchEnded, party_member, MatchCase{11, true, {}, "2002"});
BENCHMARK_CAPTURE(BM_MatchEnded, delayed, MatchCase{11, true, {"delayLeaveEnabled 1"}});
BENCHMARK_CAPTURE(BM_MatchEnded, gate_closed, MatchCase{6, false, {}});

// What a host must do for a match's end in any case: run the hook, answer the reads the
// decision needs, run the queue command and the launch text (made once, up front), and let the
// game travel. No plugin is loaded.
//
// BM_MatchEnded/ranked_defaults makes two heap allocations more than this, and they are the
// SDK's, not the plugin's: the travel runs the game's destroyed and freeplay-loaded functions,
// which the plugin hooks (the floor does not), and a hook callback takes the function's name as
// a text by value, so the host makes a copy of each name (too long for the text's inline
// buffer) per call. Reading the map name also returns a new text, but the plugin hands its
// launch text over by move where the floor copies its own, which evens that one out.
void BM_HostFloor(benchmark::State& state) {
    sim::World world;
    world.journal().setEnabled(false);
    auto* record = world.recordPlugin();
    CVarManagerWrapper console(record);
    GameWrapper game(record);
    const std::string launch =
        "start EuroStadium_Night_P?Game=TAGame.GameInfo_Tutorial_TA?GameTags=Freeplay";
    game.HookEvent(sim::kMatchEnded, [&](std::string) {
        ServerWrapper server = game.GetCurrentGameState();
        if (server.IsNull()) {
            return;
        }
        benchmark::DoNotOptimize(server.GetPlaylist().GetPlaylistId());
        PriWrapper pri = game.GetPlayerController().GetPRI();
        benchmark::DoNotOptimize(pri.GetPartyLeaderID().str() == "0");
        console.executeCommand("queue", true);
        game.ExecuteUnrealCommand(launch);
    });
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        world.game().startMatch(true, 11, true);
        world.runGameFunction(sim::kMatchEnded);
        world.runOutTimers();
        bench::trimTimeline(world);
    }
    allocations.stop();
}
BENCHMARK(BM_HostFloor);

void BM_ForfeitChanged(benchmark::State& state) {
    BenchHost host;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        host.startMatch(11, false);
        host.world().game().game->canVoteToForfeit = 0;
        host.world().runGameFunction(sim::kForfeitChanged);
        host.world().runOutTimers();
        bench::trimTimeline(host.world());
    }
    allocations.stop();
}
BENCHMARK(BM_ForfeitChanged);

void BM_LeaveMatch(benchmark::State& state) {
    BenchHost host;
    AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        host.world().game().leaveToMenus();
        host.world().typeConsoleLine("leaveMatch");
        host.world().runOutTimers();
        bench::trimTimeline(host.world());
    }
    allocations.stop();
}
BENCHMARK(BM_LeaveMatch);

} // namespace
