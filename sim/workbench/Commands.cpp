/*
 * Carries out the run and info commands and turns their failures into exit statuses. run parses
 * every scenario, then loads the module and plays them in order, printing the timeline; info loads
 * the module and prints its entry record. Results go to standard output and errors to standard
 * error, so the two can be separated.
 */
#include "Commands.h"

#include "host/PluginHost.h"
#include "host/ProgramLocation.h"
#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

namespace workbench {
namespace {

struct Options {
    std::string modulePath;
    bool keepTimers = false;
    std::vector<std::string> files;
};

// Reads the options a command allows; files only where `takesFiles`.
std::optional<Options> readOptions(const std::vector<std::string>& arguments, bool takesFiles) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The ++i consumes the path, so it is not taken for a file. As the last argument, --module
        // has no path, falls through to the last branch and is refused. Given twice, the later one
        // counts.
        if (argument == "--module" && i + 1 < arguments.size()) {
            options.modulePath = arguments[++i];
        } else if (argument == "--keep-timers" && takesFiles) {
            options.keepTimers = true;
        } else if (takesFiles && (argument == "-" || !argument.starts_with("-"))) {
            // A lone "-" is a file name here, standing for standard input. The order of the files
            // is the order of play. A file whose name starts with a dash can be given as
            // "./-name".
            options.files.push_back(argument);
        } else {
            std::fprintf(stderr, "quillmere-host: unexpected \"%s\" (see quillmere-host --help)\n",
                         argument.c_str());
            return std::nullopt;
        }
    }
    // Also reached by --module with an empty path, which counts as not given.
    if (options.modulePath.empty()) {
        options.modulePath = sim::besideProgram(QUILLMERE_MODULE_FILE);
    }
    return options;
}

std::optional<std::string> readFile(const std::string& name) {
    if (name == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    // Binary mode leaves the bytes as they are, so on Windows the carriage returns reach the
    // scenario reader.
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file gives an empty text, not nullopt, which is kept for a file that could not be
    // opened.
    return text.str();
}

} // namespace

int run(const std::vector<std::string>& arguments) {
    const auto options = readOptions(arguments, true);
    if (!options) {
        return kBadInput;
    }
    // Every file is read and checked before anything is played.
    std::vector<std::vector<sim::Instruction>> scenarios;
    // Kept apart from the second try because the status differs: a scenario that cannot be read
    // ends with kBadInput before any module is loaded, a module error with kModuleFailed.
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
        // Set before load(), so that timeline lines written during loading are printed too.
        host.world().timeline().setSink([](const std::string& line) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
        });
        host.load();
        // One host and one player serve all the scenarios, so a later file starts from the state
        // the earlier ones left.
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

int info(const std::vector<std::string>& arguments) {
    const auto options = readOptions(arguments, false);
    if (!options) {
        return kBadInput;
    }
    try {
        // The module stays loaded until the end of this block, and the entry and its texts are
        // printed within it.
        const sim::PluginModule module(options->modulePath);
        const PluginEntryRecord& entry = module.entry();
        std::printf("module      %s\n", module.path().c_str());
        // The cast makes the argument match %llu whatever integer type the field has.
        std::printf("apiVersion  %llu\n", static_cast<unsigned long long>(entry.apiVersion));
        std::printf("sourcePath  %s\n", entry.sourcePath);
        std::printf("typeName    %s\n", entry.typeName);
        std::printf("title       %s\n", entry.title);
        std::printf("versionText %s\n", entry.versionText);
        std::printf("kindFlags   %llu\n", static_cast<unsigned long long>(entry.kindFlags));
#if defined(_WIN32)
        printVersionResource(module.path());
#endif
    } catch (const sim::ModuleError& error) {
        std::fprintf(stderr, "quillmere-host: %s\n", error.what());
        return kModuleFailed;
    }
    return kDone;
}

} // namespace workbench
