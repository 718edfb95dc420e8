#include "Commands.h"
#include "HostStart.h"
#include "ScenarioFiles.h"

#include "host/PluginHost.h"
#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"

namespace workbench {

int run(const Options& options) {
    auto scenarios = readScenarioFiles(options.files);
    if (options.files.empty()) {
        scenarios.push_back(sim::readScenario(kDemoScenario, "demo"));
    }
    sim::PluginHost host(options.modulePath, {options.keepTimers});
    startHost(host, options.config);
    sim::ScenarioPlayer player(host);
    for (const auto& scenario : scenarios) {
        player.playAll(scenario);
    }
    return sessionStatus(host);
}

} // namespace workbench
