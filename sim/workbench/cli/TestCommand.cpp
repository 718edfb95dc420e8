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
#include "ReplaceableOutputs.h"
#include "ScenarioFiles.h"
#include "ScenarioFolders.h"
#include "TimelineText.h"
#include "TypedLines.h"
#include "host/Printable.h"

#include "host/ScenarioPlayer.h"
#include "store/FileWriting.h"
#include "store/files/Utf8Path.h"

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

// Filled in by CLI11 while the command line is parsed and only read after that: test() and
// played() take it as const. The defaults are the strict run, with no report file, no timeline
// rewritten and unchecked files refused.
struct TestOptions {
    HostOptions host;
    std::vector<std::string> files;
    // Empty means that no report is written and that neither check of its target is made.
    std::optional<fs::path> junit;
    bool update = false;
    bool allowUnchecked = false;
};

using Outcome = ScenarioResult::Outcome;

// Only an expectation that was not met counts as Failed; every other kind of scenario error means
// the file could not be played, which ends in a different exit status. The 0.0 is a placeholder
// that played() overwrites with the time taken.
ScenarioResult resultOf(const std::string& file, const sim::ScenarioError& error) {
    return {file,
            error.kind() == sim::ScenarioError::Kind::Unmet ? Outcome::Failed : Outcome::Error,
            0.0,
            error.file(),
            error.line(),
            errorLines(error)};
}

// Keeps the timeline played beside the file, and says so among the result's lines.
void keepTimelineOf(const std::string& file, const std::optional<ExpectedTimeline>& before,
                    const std::vector<std::string>& played, ScenarioResult& result) {
    const auto timelineFile = timelineFileBeside(file);
    if (!timelineFile) {
        // Adds a line but leaves the outcome alone, so a scenario read from standard input can
        // still pass under --update.
        result.lines.emplace_back("standard input has no timeline beside it to keep");
        return;
    }
    try {
        switch (keepTimeline(*timelineFile, before, played)) {
        case TimelineKept::New:
            result.lines.push_back("wrote " + *timelineFile + " (new)");
            break;
        case TimelineKept::Changed:
            result.lines.push_back("wrote " + *timelineFile + " (changed)");
            break;
        // Adds no line, so an update run names only the timelines it wrote.
        case TimelineKept::Unchanged:
            break;
        }
    } catch (const sim::FileError& error) {
        // Replaces the whole result, including an earlier Passed or Failed and its lines: a
        // timeline that could not be kept is reported as an Error located at the timeline file,
        // not at the scenario.
        result = {file, Outcome::Error, 0.0, *timelineFile, 0, {error.what()}};
    }
}

// Plays one file on a host of its own, from the default settings, with the clock at zero; with
// `update`, plays every line, past expectations not met, and keeps the timeline it made.
ScenarioResult played(const std::string& file, const HostOptions& hostOptions,
                      const TestOptions& options) {
    const auto start = Clock::now();
    // The work sits in a lambda so that every way out, early returns and caught errors alike,
    // passes through the one place below that sets the seconds. The host is local to it and is
    // gone before the time is taken.
    auto result = [&]() -> ScenarioResult {
        try {
            const auto scenario = readScenarioFile(file);
            // Read before playing, because under --update this is the earlier timeline that the
            // new one is compared with and that keepTimelineOf may then overwrite.
            const auto expected = expectedTimelineBeside(file);
            // Expectations are counted only when nothing else excuses the file. With no timeline,
            // no flag and 0 expect lines it is an Error, so a file that proves nothing cannot pass
            // unnoticed; a single expect line or a timeline beside it is enough to go on.
            if (!expected && !options.update && !options.allowUnchecked &&
                expectationsIn(scenario) == 0) {
                return {file,
                        Outcome::Error,
                        0.0,
                        file,
                        0,
                        {file + ": checks nothing: it has no expect line and no timeline beside "
                                "it (add expect lines, keep its timeline with test --update, or "
                                "let it pass with --allow-unchecked)"}};
            }
            const auto host = startHost(hostOptions);
            sim::ScenarioPlayer player(*host);
            // An error thrown while playing goes to the handlers below and skips keepTimelineOf,
            // so a run that broke off does not replace the kept timeline.
            if (options.update) {
                const auto unmet = player.playEvery(scenario.instructions, scenario.name);
                // With several expectations unmet, only the first gives the result its place and
                // lines. The timeline is kept all the same, and the outcome stays Failed.
                auto outcome = unmet.empty() ? ScenarioResult{file, Outcome::Passed, 0.0, {}, 0, {}}
                                             : resultOf(file, unmet.front());
                keepTimelineOf(file, expected, timelineLinesOf(host->world().timeline().entries()),
                               outcome);
                return outcome;
            }
            player.playAll(scenario.instructions, scenario.name);
            // Reached only if playAll returned without throwing, so the timeline is compared after
            // the scenario's own expectations have held. Without a timeline those expectations
            // alone decide.
            if (expected) {
                if (auto difference = differences(
                        *expected, timelineLinesOf(host->world().timeline().entries()))) {
                    return {file,
                            Outcome::Failed,
                            0.0,
                            difference->file,
                            static_cast<int>(difference->line),
                            std::move(difference->lines)};
                }
            }
            return {file, Outcome::Passed, 0.0, {}, 0, {}};
        } catch (const sim::ScenarioError& error) {
            return resultOf(file, error);
        } catch (const InputError& error) {
            return {file, Outcome::Error, 0.0, file, 0, {error.what()}};
        }
    }();
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

// Made without opening or playing the file; the outcome is printed and counted but has no part in
// the exit status.
ScenarioResult skipped(const std::string& file) {
    return {file, Outcome::Skipped,
            0.0,  file,
            0,    {file + ": not played: only files named *.scenario are (rename it to play it)"}};
}

void say(const ScenarioResult& result) {
    // Indexed by the numeric value of Outcome, so the words must stay in the order of its
    // enumerators. Each is padded to five characters to line the names up, as in "PASS  a.scenario
    // (0.012 s)".
    constexpr const char* kWords[] = {"PASS ", "FAIL ", "ERROR", "SKIP "};
    std::printf("%s %s", kWords[static_cast<int>(result.outcome)],
                sim::printable(result.file).c_str());
    if (result.outcome != Outcome::Skipped) {
        std::printf(" (%.3f s)", result.seconds);
    }
    std::printf("\n");
    for (const auto& line : result.lines) {
        std::printf("    %s\n", sim::printable(line).c_str());
    }
    // Flushed after each file so that progress shows during a long run even when standard output
    // is a buffered pipe.
    std::fflush(stdout);
}

// Checks everything that can be refused up front, plays the files one after another, then prints
// the counts and writes the report. Bad input leaves as an InputError; otherwise the return value
// is the exit status.
int test(const TestOptions& options) {
    if (options.junit) {
        try {
            sim::checkWritable(*options.junit);
        } catch (const sim::FileError& error) {
            throw InputError(error.what()); // said before anything is played
        }
        // Guards what already stands at the report's path, before any scenario has run.
        requireReplaceableOrNothingAt(*options.junit, junitKind());
    }
    const auto found = scenarioFilesIn(options.files);
    // Zero files is an input error, so a mistyped or empty selection does not come out as "0
    // passed, 0 failed" with status 0.
    if (found.files.empty()) {
        throw InputError("name the scenario files or folders to test (see quillmere-host test "
                         "--help)");
    }
    if (std::count(found.files.begin(), found.files.end(), "-") > 1) {
        throw InputError("standard input (-) can be read only once");
    }
    // A copy, since the options are const; the same silent settings then serve the host of every
    // file.
    HostOptions hostOptions = options.host;
    hostOptions.silent = true;
    const auto start = Clock::now();
    std::vector<ScenarioResult> results;
    for (const auto& file : found.files) {
        results.push_back(played(file, hostOptions, options));
        say(results.back());
    }
    for (const auto& file : found.nearMisses) {
        results.push_back(skipped(file));
        say(results.back());
    }
    // Looks at results by reference, so it gives the final numbers only once both loops above are
    // done.
    const auto count = [&](Outcome outcome) {
        return static_cast<long>(std::count_if(
            results.begin(), results.end(), [&](const auto& r) { return r.outcome == outcome; }));
    };
    // As the JUnit report counts them: a file that could not be played is no failure of its own.
    std::printf("%ld passed, %ld failed", count(Outcome::Passed), count(Outcome::Failed));
    if (const auto errors = count(Outcome::Error); errors > 0) {
        std::printf(", %ld could not be played", errors);
    }
    if (const auto skips = count(Outcome::Skipped); skips > 0) {
        std::printf(", %ld skipped", skips);
    }
    std::printf("\n");
    std::fflush(stdout);
    if (options.junit) {
        const std::chrono::duration<double> took = Clock::now() - start;
        sim::writeFile(*options.junit, junitXml(results, took.count()));
    }
    // Errors outrank failures: 3 passed, 1 failed and 1 that could not be played gives kBadInput,
    // while 3 passed and 1 failed gives kFailed. Skipped files alone leave it at kDone.
    return count(Outcome::Error) > 0 ? kBadInput : count(Outcome::Failed) > 0 ? kFailed : kDone;
}

} // namespace

void addTestCommand(CLI::App& app, CommandAction& chosen) {
    // Shared, because CLI11 writes into these fields during parsing, after this function has
    // returned; the copies of the pointer held by the callback and the chosen action keep them
    // alive.
    auto options = std::make_shared<TestOptions>();
    auto* command = app.add_subcommand(
        "test", "play scenario files as tests, each on a fresh host from the default settings "
                "(no settings file read or written), every file whatever the others did; a line "
                "for each, then \"N passed, M failed\" (and how many could not be played, and "
                "were skipped); status 0 all passed, 1 one failed, 2 one could not be read or "
                "played; a NAME.timeline beside NAME.scenario is the "
                "whole timeline it must play; a file with no expect line and no timeline is an "
                "error, and files under a folder that look meant as scenarios but are not named "
                "*.scenario are named as skipped");
    addModuleAndTimersOptions(*command, options->host);
    addFileNameOption(*command, "--junit", options->junit,
                      "also write the results to FILE as JUnit XML, for CI systems")
        ->type_name("FILE");
    command->add_flag("--update", options->update,
                      "play every line of each file, also past expectations not met, and keep "
                      "the timeline it made beside it as NAME.timeline; says which changed");
    command->add_flag("--allow-unchecked", options->allowUnchecked,
                      "let a file with no expect line and no timeline pass");
    addScenarioFilesArgument(*command, options->files,
                             "scenario files, and folders whose *.scenario files are tests");
    // Parsing only records what to run, and the tests start when the caller invokes chosen. That
    // variable is captured by reference and must outlive the parse.
    command->callback([options, &chosen] { chosen = [options] { return test(*options); }; });
}

} // namespace workbench
