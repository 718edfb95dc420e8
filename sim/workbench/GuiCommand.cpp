// quillmere-host gui: the host's settings window with the plugin's page in a real window, the
// timeline as a console, and controls for the game's states and events.
#include "Commands.h"
#include "ProgramName.h"
#include "Demo.h"
#include "ExitStatus.h"
#include "FileNameOption.h"
#include "FilesApart.h"
#include "GuiClock.h"
#include "GuiPanels.h"
#include "GuiSession.h"
#include "GuiWindow.h"
#include "HostStart.h"
#include "InputError.h"
#include "ScenarioFiles.h"
#include "Screenshot.h"
#include "SettingsLocation.h"

#include "sdk/ConsoleLine.h"
#include "sdk/FileWriting.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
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
};

// Set by Ctrl-C or a polite kill: the window closes as if its close button was pressed.
volatile std::sig_atomic_t closeRequested = 0;

void requestClose(int) {
    closeRequested = 1;
}

// Where the window's settings come from: the demo starts from the defaults and saves nothing;
// a picture starts from the defaults, or the file named, and saves nothing, so that it comes out
// the same every time; else the user's.
std::optional<std::filesystem::path> settingsOf(const GuiOptions& options) {
    if (options.demo) {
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
    } catch (const sim::FileWriteError& error) {
        throw InputError(error.what());
    }
}

// Draws frames only when something changed: input came (and for two frames after it, while
// Dear ImGui settles hover and layout), a key waits in the queue, or the panels' next change
// came due (a timer, a toast's end, the running clock's display). Meanwhile it waits, waking
// now and then only to see whether it was asked to close. The number of frames drawn.
template <typename AfterFrame>
int showUntilClosed(GuiWindow& window, GuiPanels& panels, AfterFrame afterFrame) {
    constexpr double kLongestWait = 0.5;
    constexpr int kSettlingFrames = 2;
    int frames = 0;
    int settling = kSettlingFrames;
    bool draw = true;
    while (!window.closeRequested() && !closeRequested && !panels.closeRequested()) {
        if (draw) {
            window.frame([&] { panels.draw(); }, true);
            afterFrame();
            ++frames;
        }
        if (window.inputPending() || settling > 0) {
            settling = window.inputPending() ? kSettlingFrames : settling - 1;
            draw = true;
            continue;
        }
        const auto change = panels.secondsToNextChange();
        const auto start = std::chrono::steady_clock::now();
        const bool input =
            window.waitForInput(std::min(change.value_or(kLongestWait), kLongestWait));
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
        draw = input || (change && waited.count() >= *change);
        settling = input ? kSettlingFrames : 0;
    }
    return frames;
}

// Keeps a file of where each control is, for a script that clicks the window: written first
// once the window is drawn, and again whenever the controls have settled in new places (a
// control that appears, as a question does, is laid out over two frames).
class ControlMapFile {
public:
    ControlMapFile(std::filesystem::path file, std::string text)
        : file_(std::move(file)), lastFrame_(std::move(text)), written_(lastFrame_) {
        sim::writeFile(file_, written_);
    }

    void afterFrame(std::string text) {
        if (text == lastFrame_ && text != written_) {
            sim::writeFile(file_, text);
            written_ = text;
        }
        lastFrame_ = std::move(text);
    }

private:
    std::filesystem::path file_;
    std::string lastFrame_;
    std::string written_;
};

// Finds the settings page's check boxes: once the window is drawn and its layout settled, a
// pointer of the window's own runs down the page's left edge in frames that are never shown,
// meeting each of the page's rows.
void findPageControls(GuiWindow& window, GuiPanels& panels) {
    constexpr int kSettlingFrames = 3;
    constexpr float kPointerStep = 3.0f; // finer than any row
    for (int frame = 0; frame < kSettlingFrames; ++frame) {
        window.frame([&] { panels.draw(); }, true);
    }
    const auto column = panels.pageColumn();
    for (float y = column.top; y < column.bottom; y += kPointerStep) {
        window.frameWithPointer([&] { panels.draw(); }, ImVec2(column.x, y));
    }
    window.frameWithPointer([&] { panels.draw(); }, ImVec2(-FLT_MAX, -FLT_MAX));
}

// The files the window is to write, said before the window opens: each writable, none of them a
// file to play or another of them, and a recording replacing nothing but a recording.
void checkOutputs(const GuiOptions& options, const std::optional<std::filesystem::path>& settings) {
    for (const auto* output : {&options.screenshot, &options.recording, &options.controls}) {
        if (*output) {
            beforeTheWindowOpens([&] { sim::checkWritable(**output); });
        }
    }
    requireFilesApart({{settings, "the settings file"},
                       {options.recording, "the recording"},
                       {options.screenshot, "the screenshot"},
                       {options.controls, "the control map"}},
                      scenarioFilePaths(options.files));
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
    started.saving =
        options.screenshot ? sim::SavedSettings::Saving::Off : sim::SavedSettings::Saving::On;
    started.deferSavedValues = true;
    return started;
}

// The settings the session starts from, played as lines of its own, so that the recording
// replays from the defaults to the very timeline the window shows.
void playSavedSettings(sim::PluginHost& host, GuiSession& session) {
    for (const auto& [name, value] : host.world().console().savedValuesToApply()) {
        session.play(sim::instruction::Console{name + " " + sim::quoteValue(value)},
                     host.world().now());
    }
}

// The files' lines, played and recorded like lines typed in the window; their timers then fire
// as the workbench clock reaches them.
void playFiles(const std::vector<ScenarioFile>& scenarios, sim::PluginHost& host,
               GuiSession& session) {
    for (const auto& scenario : scenarios) {
        for (const auto& instruction : scenario.instructions) {
            try {
                session.play(instruction, host.world().now());
            } catch (const sim::ScenarioError& error) {
                throw error.inFile(scenario.name, instruction.line);
            }
        }
    }
}

// The picture: a few frames let Dear ImGui settle its layout before it is taken.
void takeScreenshot(GuiWindow& window, GuiPanels& panels, const std::filesystem::path& file) {
    constexpr int kSettlingFrames = 4;
    for (int frame = 0; frame < kSettlingFrames; ++frame) {
        window.frame([&] { panels.draw(); }, false);
    }
    saveScreenshot(window.drawingSize(), file);
}

// The window a person uses, until it is closed (or asked to close by a signal), with its map
// of controls kept if asked for.
void useWindow(GuiWindow& window, GuiPanels& panels, const GuiOptions& options) {
    std::signal(SIGINT, requestClose);
    std::signal(SIGTERM, requestClose);
    std::optional<ControlMapFile> controlMap;
    if (options.controls) {
        findPageControls(window, panels);
        controlMap.emplace(*options.controls, panels.controls().text(window.drawingOrigin()));
    }
    const int frames = showUntilClosed(window, panels, [&] {
        if (controlMap) {
            controlMap->afterFrame(panels.controls().text(window.drawingOrigin()));
        }
    });
    if (options.countFrames) {
        sayOnStandardError("the window drew " + std::to_string(frames) + " frames");
    }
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
    const auto session = beforeTheWindowOpens(
        [&] { return std::make_unique<GuiSession>(*host, options.recording); });
    GuiWindow window(kWidth, kHeight, GuiPanels::kMinimumWidth, GuiPanels::kMinimumHeight);
    // A picture shows the state the files left, not a moment of real time after it.
    GuiClock clock(host->world().now(), !options.screenshot);
    playSavedSettings(*host, *session);
    playFiles(scenarios, *host, *session);
    GuiPanels panels(*host, window.context(), *session, clock);
    if (options.demo) {
        panels.setStandingNote(kDemoSavesNothing);
    }
    if (options.screenshot) {
        takeScreenshot(window, panels, *options.screenshot);
    } else {
        useWindow(window, panels, options);
    }
    return finish(*session, *host);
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
    addFileNameOption(*command, "--controls", options->controls,
                      "once the window is drawn, write where each control is to FILE, a line "
                      "\"X Y LABEL\" each (its middle, in the window's pixels), for scripts that "
                      "drive the window with a pointer")
        ->type_name("FILE");
    command->add_flag("--demo", options->demo,
                      "play the built-in demo first, the scenario that run plays without files, from the "
                      "default settings, saving none");
    command->add_flag("--count-frames", options->countFrames,
                      "say on standard error, when the window closes, how many frames it drew");
    addScenarioFilesArgument(*command, options->files,
                             "scenario files to play first (\"-\" reads standard input)");
    command->callback([options, &chosen] { chosen = [options] { return gui(*options); }; });
}

} // namespace workbench
