// quillmere-host run: scenario files, or the built-in demo, played from the default settings.
#include "Commands.h"
#include "Demo.h"
#include "DistinctFiles.h"
#include "ExitStatus.h"
#include "HostStart.h"
#include "ProgramName.h"
#include "ScenarioFiles.h"

#include "host/ScenarioPlayer.h"
#include "store/files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace workbench {
namespace {

struct RunOptions {
    HostOptions host;
    std::vector<std::string> files;
};

int run(const RunOptions& options) {
    // Reads and parses every file before the host is started, so a mistake in the last one stops
    // the run before the first is played. With no files it returns an empty list, and the demo
    // becomes the only scenario.
    auto scenarios = readScenarioFiles(options.files);
    HostOptions hostOptions = options.host;
    if (options.files.empty()) {
        scenarios.push_back(demoScenario());
        if (hostOptions.settingsFile) {
            sayOnStandardError(std::string(kDemoSavesNothing) + " (" +
                               sim::files::textOf(*hostOptions.settingsFile) + " is not read)");
            // Cleared before the check and startHost below, so the demo's host is given no
            // settings file to read or save.
            hostOptions.settingsFile.reset();
        }
    }
    // Has to come before startHost, which hands the settings file to the host for reading and
    // saving.
    requireDistinctFiles({{hostOptions.settingsFile, "the settings file"}},
                         scenarioFilePaths(options.files));
    const auto host = startHost(hostOptions);
    // One host and one player serve all the files in the order given; the exit status is taken
    // from that host after the last.
    sim::ScenarioPlayer player(*host);
    for (const auto& scenario : scenarios) {
        player.playAll(scenario.instructions, scenario.name);
    }
    return exitStatusOf(*host);
}

} // namespace

void addRunCommand(CLI::App& app, CommandAction& chosen) {
    auto options = std::make_shared<RunOptions>();
    auto* command = app.add_subcommand(
        "run", "play scenario files, or the built-in demo when given none, and print the "
               "timeline; settings start from their defaults (the demo's always: it saves "
               "nothing)");
    addHostOptions(*command, options->host,
                   "start from the settings saved in this file, and save changes");
    addScenarioFilesArgument(*command, options->files,
                             "scenario files (\"-\" reads standard input)");
    // Parsing only stores the action, and the caller runs it later. The shared pointer keeps the
    // options alive after this function has returned; `chosen` is held by reference and must
    // outlive the parsing.
    command->callback([options, &chosen] { chosen = [options] { return run(*options); }; });
}

} // namespace workbench
