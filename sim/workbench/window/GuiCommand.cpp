// quillmere-host gui: the host's settings window with the plugin's page in a real window, the
// timeline as a console, and controls for the game's states and events.
#include "Commands.h"
#include "Demo.h"
#include "ExitStatus.h"
#include "FileNameOption.h"
#include "GuiClock.h"
#include "GuiPanels.h"
#include "GuiSession.h"
#include "GuiStart.h"
#include "GuiWindow.h"
#include "HostStart.h"
#include "ProgramIdentity.h"
#include "ProgramName.h"
#include "ScenarioFiles.h"
#include "Screenshot.h"
#include "SettingsLocation.h"
#include "TypedLines.h"
#include "WindowLoop.h"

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

// Reads the scenarios, starts the host, opens the window, plays the files, then takes one picture
// or hands over to the person, and returns the exit status. The panels keep references to the
// host, the session and the clock and a pointer to the window's context, so all of these are
// declared before the panels and outlive them.
int gui(const GuiOptions& options) {
    auto scenarios = readScenarioFiles(options.files);
    if (options.demo) {
        // The demo goes in front, so files given along with --demo play after it, on the state it
        // leaves.
        scenarios.insert(scenarios.begin(), demoScenario());
    }
    const auto settings = settingsOf(options);
    // The result of this call is not used, so a refusal can only arrive as an exception, which
    // leaves before the host has started.
    checkOutputs(options, settings);
    const auto host = startHost(hostOptionsOf(options, settings));
    // The window never stops drawing to wait for another program's lock.
    host->settings().saveWithoutWaiting();
    // The session keeps the settings' starting values as its first lines, so it has to exist
    // before playFiles plays anything.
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
    // The clock was set before the files play, and waits in them can move the host's clock ahead
    // of it. The panels make up the difference when they draw, by moving this clock to the host's
    // time.
    const auto unmet = playFiles(scenarios, *host, *session);
    // Lines typed join the shells' history, but for a picture, the demo or files played from
    // the defaults, which keep nothing.
    const bool keepsNothing = options.screenshot || options.demo || options.fromDefaults;
    GuiPanels panels(*host, window.context(), *session, clock,
                     keepsNothing ? std::nullopt : userHistoryFile());
    // The status line says which settings the window shows, and whether they are kept.
    if (options.demo) {
        // The demo's note wins when --demo and --from-defaults are both given.
        panels.setStandingNote(kDemoSavesNothing);
    } else if (options.fromDefaults) {
        panels.setStandingNote(kPlayedFromDefaults);
    } else if (!options.screenshot) {
        panels.setStandingNote(describeSettings(settings, *host));
    }
    if (unmet) {
        panels.showError(*unmet); // in the window, where the person sees what happened
    } else if (const auto passed = passedNote(scenarios); passed && !options.demo) {
        // An outcome takes the place of the standing note in the status line, so the words about
        // the defaults are repeated here.
        panels.report(*passed + (options.fromDefaults ? std::string("; ") + kPlayedFromDefaults
                                                      : std::string()));
    }
    if (options.screenshot) {
        takeScreenshot(window, panels, *options.screenshot);
    } else {
        useWindow(window, panels, options.controls, options.countFrames);
    }
    const int status = finish(*session, *host);
    // So far the error was shown only in the panels; it is repeated here for the shell or script
    // that started the program.
    if (unmet) {
        for (const auto& line : errorLines(*unmet)) {
            sayLineOnStandardError(line);
        }
        // An unmet expectation makes the status at least kFailed, and a higher status from finish
        // is kept.
        return std::max(status, static_cast<int>(kFailed));
    }
    return status;
}

// Follows CLI11's rule for validators: an empty string accepts the name, and other text is the
// error shown. It runs while the command line is parsed, so a bad ending is refused before gui
// starts.
std::string checkScreenshotName(const std::string& name) {
    return imageFormatOf(name) ? std::string()
                               : "the screenshot's name must end in .png, .jpg or .jpeg";
}

} // namespace

void addGuiCommand(CLI::App& app, CommandAction& chosen) {
    // CLI11 writes into these fields during parsing, after this function has returned, so the
    // callback shares their ownership.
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
    // Parsing only stores the action; gui runs when the caller invokes it. chosen is captured by
    // reference and must outlive the parsing, while the stored action holds its own share of the
    // options.
    command->callback([options, &chosen] { chosen = [options] { return gui(*options); }; });
}

} // namespace workbench
