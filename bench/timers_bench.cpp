// Arming and firing one timer while N others are pending: how the host's cost grows with N.
#include "BenchHost.h"

namespace {

void BM_Timers(benchmark::State& state) {
    sim::World world;
    world.journal().setEnabled(false);
    GameWrapper game(world.recordPlugin());
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        game.SetTimeout([](GameWrapper*) {}, 1.0e9f); // far beyond the run
    }
    bench::AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        game.SetTimeout([](GameWrapper*) {}, 0.001f);
        world.wait(1);
    }
    allocations.stop();
}
BENCHMARK(BM_Timers)->RangeMultiplier(10)->Range(10, 100000);

} // namespace
