#pragma once

#include "host/PluginHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench {

// A host with the built module loaded, quiet: no journal, and a timeline emptied as it goes.
class BenchHost {
public:
    BenchHost();

    sim::World& world() { return host.world(); }
    // Puts an online match of that playlist back as the current game (the exits end it).
    void startMatch(std::int32_t playlistId, bool ranked);

    sim::PluginHost host;
};

// Empties the timeline now and then, so that a long run stays in the same memory.
void trimTimeline(sim::World& world);

// Reports heap allocations per iteration as the counter "allocs"; construct it after the set-up
// and call stop() once the loop has ended.
class AllocationsPerIteration {
public:
    explicit AllocationsPerIteration(benchmark::State& state);
    void stop();

private:
    benchmark::State& state_;
    std::uint64_t start_;
};

std::string moduleBesideBench();

} // namespace bench
