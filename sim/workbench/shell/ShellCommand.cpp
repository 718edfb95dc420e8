// quillmere-host shell: the scenario lines typed at a prompt, against saved settings.
#include "Commands.h"
#include "ProgramName.h"

#include "ExitStatus.h"
#include "HostStart.h"
#include "InputError.h"
#include "LanguageHelp.h"
#include "LineReader.h"
#include "SettingsLocation.h"
#include "TerminalWidth.h"
#include "TextWrap.h"
#include "TypedLines.h"
#include "host/Printable.h"
#include "store/FileLock.h"
#include "store/files/SystemFiles.h"
#include "store/files/Utf8Path.h"

#include "host/PluginHost.h"
#include "host/Scenario.h"
#include "host/ScenarioPlayer.h"
#include "sdk/ConsoleLine.h"
#include "sdk/SettingValue.h"
#include "sdk/TextEncoding.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace workbench {
namespace {

void printLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        std::printf("%s\n", line.c_str());
    }
}

// A sentence of the shell's own, wrapped at blanks to the terminal's width, as help is.
void say(const std::string& sentence) {
    const auto columns = terminalColumns();
    printLines(columns ? wrapWords(sentence, *columns) : std::vector<std::string>{sentence});
}

// A note after each line while timers wait for the clock, which moves only with `wait`.
void notePendingTimers(sim::World& world) {
    const auto due = world.timers().nextDue();
    if (!due) {
        return;
    }
    const auto count = world.timers().pending();
    say(std::to_string(count) +
        (count == 1 ? " timer pending, due at " : " timers pending, the next due at ") +
        sim::formatSeconds(*due) + "; type wait to move the clock there");
}

// Plays a typed line to play; what is wrong with it, if anything.
std::optional<sim::ScenarioError> play(sim::ScenarioPlayer& player, const TypedLine& typed) {
    if (typed.kind == TypedLine::Kind::Refused) {
        return sim::ScenarioError(typed.text);
    }
    try {
        player.playLine(typed.text);
    } catch (const sim::ScenarioError& error) {
        return error;
    }
    return std::nullopt;
}

// How a script piped in ends for a line that went wrong: a refused line is bad input, an
// expectation not met a failure.
int statusOf(const sim::ScenarioError& error) {
    return error.kind() == sim::ScenarioError::Kind::Unmet ? kFailed : kBadInput;
}

int shell(const HostOptions& options) {
    if (sim::files::isDeviceOtherThanTerminal(std::nullopt)) {
        throw InputError("standard input is a device, neither a terminal nor scenario lines");
    }
    HostOptions started = options;
    started.settingsFile = interactiveSettingsFile(options.settingsFile);
    started.whenRefused = whenRefusedFor(options.settingsFile);
    const auto hostOwner = startHost(started);
    sim::PluginHost& host = *hostOwner;
    sim::ScenarioPlayer player(host);

    LineReader reader(userHistoryFile(), [&host](std::string_view beforeCursor) {
        return completeTypedLine(host, beforeCursor);
    });
    // What other programs save shows while the shell waits at its prompt, above the line typed.
    auto& settings = host.settings();
    reader.whileWaiting(
        {[&settings] { return settings.untilNextLook(); },
         [&settings](const std::function<void()>& makeRoom) { settings.followTheFile(makeRoom); }});
    // Ctrl-C ends a wait for the settings' lock at once; the change then waits, and is said.
    sim::FileLock::interruptWaitsWhen([&reader] { return reader.takeInterruption(); });
    const struct WaitsUninterrupted {
        ~WaitsUninterrupted() { sim::FileLock::interruptWaitsWhen(nullptr); }
    } uninterrupted;
    // A greeting is for a person: piped output stays the timeline alone, for a program to read.
    if (reader.fromTerminal()) {
        say("Quillmere workbench: " + describeSettings(started.settingsFile, host) +
            "; type help for the lines it understands, quit to leave.");
    }
    int wrong = 0;
    int scriptStatus = kDone;
    int number = 0;
    bool firstLine = true;
    while (auto line = reader.read("quillmere> ")) {
        ++number;
        // Text piped in may start as a file does, with a byte-order mark.
        if (std::string_view text = *line;
            std::exchange(firstLine, false) && sim::dropByteOrderMark(text)) {
            line = std::string(text);
        }
        // What other programs saved meanwhile comes first: the line may rest on it.
        settings.followTheFile();
        const auto typed = readTypedLine(*line, host.world().console().words());
        if (typed.kind == TypedLine::Kind::Quit) {
            break;
        }
        if (typed.kind == TypedLine::Kind::Help) {
            printLines(
                typedLineHelp(host, typed.text, LineReader::keysHelp(), {terminalColumns()}));
            continue;
        }
        if (const auto error = play(player, typed); error && reader.fromTerminal()) {
            const auto lines = errorLines(*error);
            say("error: " + lines.front());
            printLines({lines.begin() + 1, lines.end()});
        } else if (error) {
            // Lines piped in are a script: its errors go where a script's go, as run's do.
            for (const auto& errorLine : errorLines(error->inFile("-", number))) {
                sayLineOnStandardError(errorLine);
            }
            ++wrong;
            scriptStatus = std::max(scriptStatus, statusOf(*error));
        }
        notePendingTimers(host.world());
        std::fflush(stdout);
    }
    // Lines piped in are a script: a line that went wrong makes the script fail, as in `run`.
    if (wrong > 0) {
        std::string applied;
        for (const auto& [name, value] : settings.valuesFromTheFile()) {
            applied += (applied.empty() ? "" : ", ") + name + " " + sim::quoteSettingValue(value);
        }
        // A script may rest on the defaults: the saved settings it played from are named.
        sayOnStandardError(
            std::to_string(wrong) + (wrong == 1 ? " line" : " lines") + " went wrong" +
            (applied.empty() ? std::string()
                             : " (played from the settings saved in " +
                                   sim::printable(sim::files::textOf(*started.settingsFile)) +
                                   ", not the defaults: " + sim::printable(applied) + ")"));
    }
    return std::max(exitStatusOf(host), scriptStatus);
}

} // namespace

void addShellCommand(CLI::App& app, CommandAction& chosen) {
    auto options = std::make_shared<HostOptions>();
    auto* command = app.add_subcommand(
        "shell", "type scenario lines at a prompt, with line editing, history and completion");
    addHostOptions(*command, *options,
                   "keep the settings in this file instead of the user's settings folder");
    command->callback([options, &chosen] { chosen = [options] { return shell(*options); }; });
}

} // namespace workbench
