/*
 * Prepares a window session from the command's options and turns its end into an exit status. The
 * settings path is settled first, since both the output checks and the host's options take it as
 * an argument. Mistakes in the options or files leave by exception, while an unmet expectation
 * comes back as a value.
 */
#include "GuiStart.h"

#include "DistinctFiles.h"
#include "ExitStatus.h"
#include "ProgramName.h"
#include "ReplaceableOutputs.h"
#include "ScenarioFiles.h"
#include "Screenshot.h"
#include "SettingsLocation.h"

#include "host/Printable.h"
#include "store/FileWriting.h"
#include "store/files/Utf8Path.h"

#include <algorithm>

namespace workbench {

// The demo and the defaults win even over a settings file named in the options. A screenshot takes
// the named path as it is, so naming none means having none.
std::optional<std::filesystem::path> settingsOf(const GuiOptions& options) {
    if (options.demo || options.fromDefaults) {
        return std::nullopt;
    }
    return options.screenshot ? options.host.settingsFile
                              : interactiveSettingsFile(options.host.settingsFile);
}

void checkOutputs(const GuiOptions& options, const std::optional<std::filesystem::path>& settings) {
    for (const auto* output : {&options.screenshot, &options.recording, &options.controls}) {
        if (*output) {
            beforeTheWindowOpens([&] { sim::checkWritable(**output); });
        }
    }
    // Paths writable one by one may still be the same file, so they are also compared with each
    // other and with the scenario files.
    requireDistinctFiles({{settings, "the settings file"},
                          {options.recording, "the recording"},
                          {options.screenshot, "the screenshot"},
                          {options.controls, "the control map"}},
                         scenarioFilePaths(options.files));
    if (options.screenshot) {
        requireReplaceableOrNothingAt(
            *options.screenshot,
            pictureKind(imageFormatOf(*options.screenshot) == ImageFormat::Png));
    }
    if (options.controls) {
        requireReplaceableOrNothingAt(*options.controls, controlMapKind());
    }
    if (options.recording) {
        requireRecordingOrNothingAt(*options.recording);
    }
}

HostOptions hostOptionsOf(const GuiOptions& options,
                          const std::optional<std::filesystem::path>& settings) {
    HostOptions started = options.host;
    started.settingsFile = settings;
    // Taken from the path named in the options, not from the settings, which may be empty even
    // when a path was named.
    started.whenRefused = whenRefusedFor(options.host.settingsFile);
    started.saving =
        options.screenshot ? sim::SavedSettings::Saving::Off : sim::SavedSettings::Saving::On;
    return started;
}

std::optional<sim::ScenarioError> playFiles(const std::vector<ScenarioFile>& scenarios,
                                            sim::PluginHost& host, GuiSession& session) {
    for (const auto& scenario : scenarios) {
        for (const auto& instruction : scenario.instructions) {
            try {
                // The host's own time, read afresh for each instruction because a wait moves it:
                // the session finds nothing to catch up on, so time passes only as the files say.
                session.play(instruction, host.world().now());
            } catch (const sim::ScenarioError& error) {
                if (error.kind() != sim::ScenarioError::Kind::Unmet) {
                    throw error.inFile(scenario.name, instruction.line);
                }
                return error.inFile(scenario.name, instruction.line);
            }
        }
    }
    return std::nullopt;
}

// Checks nothing itself, so the note is true only after playFiles has returned no error. Two files
// with 3 and 4 expectations give "2 files passed: all 7 expectations met".
std::optional<std::string> passedNote(const std::vector<ScenarioFile>& scenarios) {
    std::size_t expectations = 0;
    for (const auto& scenario : scenarios) {
        expectations += expectationsIn(scenario);
    }
    if (expectations == 0) {
        return std::nullopt;
    }
    const auto files = scenarios.size() == 1 ? sim::printable(scenarios.front().name)
                                             : std::to_string(scenarios.size()) + " files";
    return files + " passed: " +
           (expectations == 1 ? std::string("its expectation is met")
                              : "all " + std::to_string(expectations) + " expectations met");
}

std::string shownInTitle(const std::vector<ScenarioFile>& scenarios) {
    if (scenarios.empty()) {
        return {};
    }
    const auto& first = scenarios.front().name;
    std::string shown = first == "-" ? std::string("standard input")
                                     : sim::files::textOf(sim::files::pathOf(first).filename());
    shown = sim::printable(shown);
    // Only the first name is shown: three files starting with runs/a.txt give "a.txt and 2 more".
    if (scenarios.size() > 1) {
        shown += " and " + std::to_string(scenarios.size() - 1) + " more";
    }
    return shown;
}

int finish(GuiSession& session, sim::PluginHost& host) {
    session.finishRecording();
    const int status = exitStatusOf(host);
    if (session.recordingFailure().empty()) {
        return status;
    }
    sayOnStandardError("the recording is incomplete: " + session.recordingFailure());
    // An incomplete recording raises a lower status to kFailed, but a higher one from the host
    // stays.
    return std::max(status, static_cast<int>(kFailed));
}

} // namespace workbench
