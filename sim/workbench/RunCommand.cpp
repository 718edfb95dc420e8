#include "Commands.h"
#include "HostStart.h"
#include "Options.h"
#include "ScenarioFiles.h"

#include "host/PluginHost.h"
#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"

#include <cstdio>

namespace workbench {

int run(const std::vector<std::string>& arguments) {
    const auto options =
        readOptions(arguments, {.keepTimers = true, .config = true, .files = true});
    if (!options) {
        return kBadInput;
    }
    auto scenarios = readScenarioFiles(options->files);
    if (!scenarios) {
        return kBadInput;
    }
    if (options->files.empty()) {
        scenarios->push_back(sim::readScenario(kDemoScenario, "demo"));
    }
    try {
        sim::PluginHost host(options->modulePath, {options->keepTimers});
        startHost(host, options->configPath);
        sim::ScenarioPlayer player(host);
        for (const auto& scenario : *scenarios) {
            player.playAll(scenario);
        }
    } catch (const sim::ModuleError& error) {
        std::fprintf(stderr, "quillmere-host: %s\n", error.what());
        return kModuleFailed;
    }
    return kDone;
}

} // namespace workbench
