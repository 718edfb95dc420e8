#include "Commands.h"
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
        host.world().timeline().setSink([](const std::string& line) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
        });
        if (options->configPath) {
            host.world().useConfiguration(*options->configPath);
        }
        host.load();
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
