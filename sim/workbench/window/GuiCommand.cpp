// quillmere-host gui: the host's settings window with the plugin's page in a real window, the
// timeline as a console, and controls for the game's states and events.
#include "Commands.h"
#include "Demo.h"
#include "DistinctFiles.h"
#include "ExitStatus.h"
#include "FileNameOption.h"
#include "GuiClock.h"
#include "GuiPanels.h"
#include "GuiSession.h"
#include "GuiWindow.h"
#include "HostStart.h"
#include "InputError.h"
#include "ProgramIdentity.h"
#include "ProgramName.h"
#include "ReplaceableOutputs.h"
#include "ScenarioFiles.h"
#include "Screenshot.h"
#include "SettingsLocation.h"
#include "TypedLines.h"
#include "WindowLoop.h"

#include "host/Printable.h"
#include "sdk/ConsoleLine.h"
#include "store/FileWriting.h"
#include "store/files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace workbench {
namespace {

constexpr int kWidth = 1180;
constexpr int kHeight = 720;

struct GuiOptions {
    HostOptions host;
    std::vector<std::string> files;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> recording;
    std::optional<std::filesystem::path> controls;
    bool countFrames = false;
    bool demo = false;
    bool fromDefaults = false; // as run plays files: from the defaults, saving nothing
    bool expect = false;
};

// What the status line keeps saying while the window plays from the defaults.
constexpr const char* kPlayedFromDefaults =
    "played from the default settings, as run plays it: nothing is saved (gui alone shows your "
    "settings)";

// Where the window's settings come from: the demo, and files opened from the desktop, start
// from the defaults and save nothing; a picture starts from the defaults, or the file named,
// and saves nothing, so that it comes out the same every time; else the user's.
std::optional<std::filesystem::path> settingsOf(const GuiOptions& options) {
    if (options.demo || options.fromDefaults) {
        return std::nullopt;
    }
    return options.screenshot ? options.host.settingsFile
                              : interactiveSettingsFile(options.host.settingsFile);
}

// A file the window is to write that cannot be written is a mistake on the command line, said
// before the window opens: a session is not lost at its end for a folder that does not exist.
template <typename Step> auto beforeTheWindowOpens(Step step) {
    try {
        return step();
    } catch (const sim::FileError& error) {
        throw InputError(error.what());
    }
}

// The files the window is to write, said before the window opens: each writable, none of them a
// file to play or another of them, and a recording replacing nothing but a recording.
void checkOutputs(const GuiOptions& options, const std::optional<std::filesystem::path>& settings) {
    for (const auto* output : {&options.screenshot, &options.recording, &options.controls}) {
        if (*output) {
            beforeTheWindowOpens([&] { sim::checkWritable(**output); });
        }
    }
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

// The host behind the window: those settings, saved unless for a picture, their values left
// for the session to play.
HostOptions hostOptionsOf(const GuiOptions& options,
                          const std::optional<std::filesystem::path>& settings) {
    HostOptions started = options.host;
    started.settingsFile = settings;
    started.whenRefused = whenRefusedFor(options.host.settingsFile);
    started.saving =
        options.screenshot ? sim::SavedSettings::Saving::Off : sim::SavedSettings::Saving::On;
    return started;
}

// The files' lines, played and recorded like lines typed in the window; their timers then fire
// as the workbench clock reaches them. An expectation not met stops the files there, and is
// given back for the window to show (a line not understood stops the command, as before).
std::optional<sim::ScenarioError> playFiles(const std::vector<ScenarioFile>& scenarios,
                                            sim::PluginHost& host, GuiSession& session) {
    for (const auto& scenario : scenarios) {
        for (const auto& instruction : scenario.instructions) {
            try {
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

// What the window says of files whose expectations were all met: that they passed, and how much
// they checked; nothing for files that check nothing.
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

// What the window's title names: the file it shows (the demo, standard input), the first of
// several, or nothing.
std::string shownInTitle(const std::vector<ScenarioFile>& scenarios) {
    if (scenarios.empty()) {
        return {};
    }
    const auto& first = scenarios.front().name;
    std::string shown = first == "-" ? std::string("standard input")
                                     : sim::files::textOf(sim::files::pathOf(first).filename());
    shown = sim::printable(shown);
    if (scenarios.size() > 1) {
        shown += " and " + std::to_string(scenarios.size() - 1) + " more";
    }
    return shown;
}

// The end: the recording completed, what could not be saved named, and the status.
int finish(GuiSession& session, sim::PluginHost& host) {
    session.finishRecording();
    const int status = exitStatusOf(host);
    if (session.recordingFailure().empty()) {
        return status;
    }
    sayOnStandardError("the recording is incomplete: " + session.recordingFailure());
    return std::max(status, static_cast<int>(kFailed));
}

int gui(const GuiOptions& options) {
    auto scenarios = readScenarioFiles(options.files);
    if (options.demo) {
        scenarios.insert(scenarios.begin(), demoScenario());
    }
    const auto settings = settingsOf(options);
    checkOutputs(options, settings);
    const auto host = startHost(hostOptionsOf(options, settings));
    // The window never stops drawing to wait for another program's lock.
    host->settings().saveWithoutWaiting();
    const auto session = beforeTheWindowOpens([&] {
        return std::make_unique<GuiSession>(
            *host, options.recording, host->settings().valuesFromTheFile(),
            options.expect ? GuiSession::Expectations::Kept : GuiSession::Expectations::Left);
    });
    // A picture is drawn at 100%, whatever zoom the person keeps.
    WindowZoom zoom(options.screenshot ? std::nullopt : userWindowPreferencesFile(),
                    sayOnStandardError);
    GuiWindow window(kWidth, kHeight, GuiPanels::kMinimumWidth, GuiPanels::kMinimumHeight,
                     windowTitleShowing(shownInTitle(scenarios)), std::move(zoom));
    // A picture shows the state the files left, not a moment of real time after it.
    GuiClock clock(host->world().now(), !options.screenshot);
    const auto unmet = playFiles(scenarios, *host, *session);
    // Lines typed join the shells' history, but for a picture, the demo or files played from
    // the defaults, which keep nothing.
    const bool keepsNothing = options.screenshot || options.demo || options.fromDefaults;
    GuiPanels panels(*host, window.context(), *session, clock,
                     keepsNothing ? std::nullopt : userHistoryFile());
    // The status line says which settings the window shows, and whether they are kept.
    if (options.demo) {
        panels.setStandingNote(kDemoSavesNothing);
    } else if (options.fromDefaults) {
        panels.setStandingNote(kPlayedFromDefaults);
    } else if (!options.screenshot) {
        panels.setStandingNote(describeSettings(settings, *host));
    }
    if (unmet) {
        panels.showError(*unmet); // in the window, where the person sees what happened
    } else if (const auto passed = passedNote(scenarios); passed && !options.demo) {
        panels.report(*passed + (options.fromDefaults ? std::string("; ") + kPlayedFromDefaults
                                                      : std::string()));
    }
    if (options.screenshot) {
        takeScreenshot(window, panels, *options.screenshot);
    } else {
        useWindow(window, panels, options.controls, options.countFrames);
    }
    const int status = finish(*session, *host);
    if (unmet) {
        for (const auto& line : errorLines(*unmet)) {
            sayLineOnStandardError(line);
        }
        return std::max(status, static_cast<int>(kFailed));
    }
    return status;
}

std::string checkScreenshotName(const std::string& name) {
    return imageFormatOf(name) ? std::string()
                               : "the screenshot's name must end in .png, .jpg or .jpeg";
}

} // namespace

void addGuiCommand(CLI::App& app, CommandAction& chosen) {
    auto options = std::make_shared<GuiOptions>();
    auto* command = app.add_subcommand(
        "gui", "the settings page, the timeline and the game's controls in a window, after "
               "playing the scenario files given");
    addHostOptions(*command, options->host,
                   "keep the settings in this file instead of the user's settings folder");
    addFileNameOption(*command, "--screenshot", options->screenshot,
                      "draw the window once, from the default settings (or --config's, saving "
                      "nothing), write it to FILE (PNG or JPEG) and exit")
        ->type_name("FILE")
        ->check(CLI::Validator(checkScreenshotName, "", "IMAGE"));
    addFileNameOption(*command, "--record", options->recording,
                      "write what is done in the window to FILE as scenario lines, as it is done")
        ->type_name("FILE");
    command->add_flag("--expect", options->expect,
                      "after each line played, keep what it caused in the timeline as expect "
                      "lines (in the recording and the session saved), so that run checks that "
                      "the plugin does the same again");
    addFileNameOption(*command, "--controls", options->controls,
                      "once the window is drawn, write where each control is to FILE, a line "
                      "\"X Y LABEL\" each (its middle, in pixels of the window's drawing area, its "
                      "frame and title bar left out), for scripts that drive the window with a "
                      "pointer")
        ->type_name("FILE");
    command->add_flag(
        "--demo", options->demo,
        "play the built-in demo first, the scenario that run plays without files, from the "
        "default settings, saving none");
    command->add_flag("--from-defaults", options->fromDefaults,
                      "play the files as run plays them, from the default settings, saving none "
                      "(files opened from Explorer are played so)");
    command->add_flag("--count-frames", options->countFrames,
                      "say on standard error, when the window closes, how many frames it drew");
    addScenarioFilesArgument(*command, options->files,
                             "scenario files to play first (\"-\" reads standard input)");
    command->callback([options, &chosen] { chosen = [options] { return gui(*options); }; });
}

} // namespace workbench
