// quillmere-host run: scenario files, or the built-in demo, played from the default settings.
#include "Commands.h"
#include "Demo.h"
#include "ExitStatus.h"
#include "HostStart.h"
#include "ScenarioFiles.h"

#include "host/ScenarioPlayer.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace workbench {
namespace {

struct RunOptions {
    HostOptions host;
    std::vector<std::string> files;
};

// Every scenario is read and parsed before the host starts, so input that cannot be understood
// stops the run before anything is played.
int run(const RunOptions& options) {
    auto scenarios = readScenarioFiles(options.files);
    if (options.files.empty()) {
        scenarios.push_back(demoScenario());
    }
    requireSettingsFileApart(options.host.settingsFile, scenarioFilePaths(options.files));
    const auto host = startHost(options.host);
    // One player and one host serve all the scenarios, so each file starts from the state the
    // previous one left in the host.
    sim::ScenarioPlayer player(*host);
    for (const auto& scenario : scenarios) {
        player.playAll(scenario.instructions, scenario.name);
    }
    return exitStatusOf(*host);
}

} // namespace

void addRunCommand(CLI::App& app, CommandAction& chosen) {
    // The parser keeps references into these options and fills them after this function has
    // returned; the shared pointer held by the callback keeps them alive until then.
    auto options = std::make_shared<RunOptions>();
    auto* command = app.add_subcommand(
        "run", "play scenario files, or the built-in demo when given none, and print the "
               "timeline; settings start from their defaults");
    addHostOptions(*command, options->host,
                   "start from the settings saved in this file, and save changes");
    addScenarioFilesArgument(*command, options->files,
                             "scenario files (\"-\" reads standard input)");
    // Parsing only records the action, and whoever owns chosen runs it later, so chosen must
    // outlive the parse.
    command->callback([options, &chosen] { chosen = [options] { return run(*options); }; });
}

} // namespace workbench
