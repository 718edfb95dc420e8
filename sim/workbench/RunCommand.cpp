#include "Commands.h"
#include "Options.h"

#include "host/PluginHost.h"
#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace workbench {
namespace {

std::optional<std::string> readFile(const std::string& name) {
    if (name == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

int run(const std::vector<std::string>& arguments) {
    const auto options =
        readOptions(arguments, {.keepTimers = true, .config = true, .files = true});
    if (!options) {
        return kBadInput;
    }
    // Every file is read and checked before anything is played.
    std::vector<std::vector<sim::Instruction>> scenarios;
    try {
        if (options->files.empty()) {
            scenarios.push_back(sim::readScenario(kDemoScenario, "demo"));
        }
        for (const auto& name : options->files) {
            const auto text = readFile(name);
            if (!text) {
                std::fprintf(stderr, "quillmere-host: cannot read %s\n", name.c_str());
                return kBadInput;
            }
            scenarios.push_back(sim::readScenario(*text, name));
        }
    } catch (const sim::ScenarioError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kBadInput;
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
        for (const auto& scenario : scenarios) {
            player.playAll(scenario);
        }
    } catch (const sim::ModuleError& error) {
        std::fprintf(stderr, "quillmere-host: %s\n", error.what());
        return kModuleFailed;
    }
    return kDone;
}

} // namespace workbench
