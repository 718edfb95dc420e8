// quillmere-host test: scenario files as a test suite. Each file plays on a fresh host from the
// default settings, every file runs, one line says how each went, and the last counts them.
#include "Commands.h"
#include "ExitStatus.h"
#include "ExpectedTimeline.h"
#include "FileNameOption.h"
#include "HostOptions.h"
#include "HostStart.h"
#include "InputError.h"
#include "JUnitReport.h"
#include "Printable.h"
#include "ReplaceableOutputs.h"
#include "ScenarioFiles.h"
#include "TypedLines.h"

#include "host/ScenarioPlayer.h"
#include "sdk/FileWriting.h"
#include "sdk/files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace workbench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TestOptions {
    HostOptions host;
    std::vector<std::string> files;
    std::optional<fs::path> junit;
};

// The files named, a folder standing for the *.scenario files under it, in the order of their
// names. A folder without one is a mistake, said.
std::vector<std::string> scenarioFilesIn(const std::vector<std::string>& named) {
    std::vector<std::string> files;
    for (const auto& name : named) {
        const auto path = sim::files::pathOf(name);
        std::error_code error;
        if (name == "-" || !fs::is_directory(path, error)) {
            files.push_back(name);
            continue;
        }
        std::vector<std::string> found;
        for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error) && it->path().extension() == ".scenario") {
                found.push_back(sim::files::textOf(it->path()));
            }
        }
        if (error) {
            throw InputError("cannot read the folder " + name + ": " + error.message());
        }
        if (found.empty()) {
            throw InputError(name + " holds no .scenario file");
        }
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

// Plays one file on a host of its own, from the default settings, with the clock at zero.
ScenarioResult played(const std::string& file, const HostOptions& hostOptions) {
    const auto start = Clock::now();
    const auto took = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    try {
        const auto scenario = readScenarioFile(file);
        const auto host = startHost(hostOptions);
        sim::ScenarioPlayer player(*host);
        const auto expected = expectedTimelineBeside(file);
        player.playAll(scenario.instructions, scenario.name);
        if (expected) {
            if (auto lines = differences(*expected, host->world().timeline().lines());
                !lines.empty()) {
                return {file, ScenarioResult::Outcome::Failed, took(), std::move(lines)};
            }
        }
        return {file, ScenarioResult::Outcome::Passed, took(), {}};
    } catch (const sim::ScenarioError& error) {
        const auto outcome = error.kind() == sim::ScenarioError::Kind::Unmet
                                 ? ScenarioResult::Outcome::Failed
                                 : ScenarioResult::Outcome::Error;
        return {file, outcome, took(), errorLines(error)};
    } catch (const InputError& error) {
        return {file, ScenarioResult::Outcome::Error, took(), {error.what()}};
    }
}

void say(const ScenarioResult& result) {
    constexpr const char* kWords[] = {"PASS ", "FAIL ", "ERROR"};
    std::printf("%s %s (%.3f s)\n", kWords[static_cast<int>(result.outcome)],
                printable(result.file).c_str(), result.seconds);
    for (const auto& line : result.lines) {
        std::printf("    %s\n", line.c_str());
    }
    std::fflush(stdout);
}

int test(const TestOptions& options) {
    if (options.junit) {
        try {
            sim::checkWritable(*options.junit);
        } catch (const sim::FileWriteError& error) {
            throw InputError(error.what()); // said before anything is played
        }
        requireReplaceableOrNothingAt(*options.junit, junitKind());
    }
    const auto files = scenarioFilesIn(options.files);
    if (files.empty()) {
        throw InputError("name the scenario files or folders to test (see quillmere-host test "
                         "--help)");
    }
    if (std::count(files.begin(), files.end(), "-") > 1) {
        throw InputError("standard input (-) can be read only once");
    }
    HostOptions hostOptions = options.host;
    hostOptions.silent = true;
    const auto start = Clock::now();
    std::vector<ScenarioResult> results;
    for (const auto& file : files) {
        results.push_back(played(file, hostOptions));
        say(results.back());
    }
    const auto count = [&](ScenarioResult::Outcome outcome) {
        return std::count_if(results.begin(), results.end(),
                             [&](const auto& result) { return result.outcome == outcome; });
    };
    const auto passed = count(ScenarioResult::Outcome::Passed);
    const auto errors = count(ScenarioResult::Outcome::Error);
    std::printf("%ld passed, %ld failed\n", static_cast<long>(passed),
                static_cast<long>(results.size()) - static_cast<long>(passed));
    std::fflush(stdout);
    if (options.junit) {
        const std::chrono::duration<double> took = Clock::now() - start;
        sim::writeFile(*options.junit, junitXml(results, took.count()));
    }
    return errors > 0 ? kBadInput : passed < static_cast<long>(results.size()) ? kFailed : kDone;
}

} // namespace

void addTestCommand(CLI::App& app, CommandAction& chosen) {
    auto options = std::make_shared<TestOptions>();
    auto* command = app.add_subcommand(
        "test", "play scenario files as tests, each on a fresh host from the default settings "
                "(no settings file read or written), every file whatever the others did; a line "
                "for each, then \"N passed, M failed\"; status 0 all passed, 1 one failed, 2 "
                "one could not be read or played; a NAME.timeline beside NAME.scenario is the "
                "whole timeline it must play");
    addModuleAndTimersOptions(*command, options->host);
    addFileNameOption(*command, "--junit", options->junit,
                      "also write the results to FILE as JUnit XML, for CI systems")
        ->type_name("FILE");
    addScenarioFilesArgument(*command, options->files,
                             "scenario files, and folders whose *.scenario files are tests");
    command->callback([options, &chosen] { chosen = [options] { return test(*options); }; });
}

} // namespace workbench
