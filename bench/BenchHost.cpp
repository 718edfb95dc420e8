/*
 * Loads the built plugin module into a simulated host for the benchmarks, and turns the process's
 * allocation count into a per-iteration figure.
 */
#include "BenchHost.h"

#include "AllocationProbe.h"

#include "host/ProgramLocation.h"

namespace bench {

std::string moduleBesideBench() {
    return sim::besideProgram(QUILLMERE_MODULE_FILE);
}

BenchHost::BenchHost() : host(moduleBesideBench(), {}) {
    host.world().journal().setEnabled(false);
    host.load();
}

void BenchHost::startMatch(std::int32_t playlistId, bool ranked) {
    world().game().startMatch(true, playlistId, ranked);
}

void trimTimeline(sim::World& world) {
    // Up to 4096 entries stay, so an ordinary iteration pays only for the size check.
    if (world.timeline().size() > 4096) {
        world.timeline().clear();
    }
}

AllocationsPerIteration::AllocationsPerIteration(benchmark::State& state)
    : state_(state), start_(probe::allocationCount()) {}

void AllocationsPerIteration::stop() {
    const auto iterations = static_cast<double>(state_.iterations());
    // A run without iterations reports 0 instead of dividing by zero.
    state_.counters["allocs"] =
        iterations > 0 ? static_cast<double>(probe::allocationCount() - start_) / iterations : 0.0;
}

} // namespace bench
