// getPlugin, onLoad and the unload that lets the plugin go again.
#include "BenchHost.h"

namespace {

void BM_LoadUnload(benchmark::State& state) {
    sim::PluginHost host(bench::moduleBesideBench(), {});
    host.world().journal().setEnabled(false);
    bench::AllocationsPerIteration allocations(state);
    for (auto _ : state) {
        host.load();
        host.unload();
    }
    allocations.stop();
}
BENCHMARK(BM_LoadUnload);

} // namespace
