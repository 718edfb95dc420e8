// quillmere-host: loads the Quillmere module into a simulated host and plays the game at it.
// The whole run, from the arguments to the exit status: the console program and the windowed one
// (quillmere-hostw.exe) are this, built twice, each with QUILLMERE_COMMAND the name it is started
// by, as its usage and help speak of it.
#include "CommandLine.h"
#include "Commands.h"
#include "ExitStatus.h"
#include "InputError.h"
#include "ProgramIdentity.h"
#include "ProgramName.h"
#include "ProgramText.h"
#include "TypedLines.h"

#include "host/PluginModule.h"
#include "host/Scenario.h"
#include "store/FileLock.h"
#include "store/SavedSettings.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>

namespace workbench {
namespace {

// Runs the command; what stops it is said in one line, and gives its status.
int runCommand(const CommandAction& action) {
    try {
        return action();
    } catch (const sim::ScenarioError& error) {
        for (const auto& line : errorLines(error)) {
            sayLineOnStandardError(line);
        }
        return error.kind() == sim::ScenarioError::Kind::Unmet ? kFailed : kBadInput;
    } catch (const InputError& error) {
        sayOnStandardError(error.what());
        return kBadInput;
    } catch (const sim::FileError& error) { // a file not taken is a mistake of the input's
        sayOnStandardError(error.what());
        return error.kind() == sim::FileError::Kind::Refused ? kBadInput : kFailed;
    } catch (const std::exception& error) {
        sayOnStandardError(error.what());
        return kFailed;
    }
}

// What went to standard output must have reached it: a full disk or a closed pipe is a failure.
// (A windowed program's goes nowhere, and is meant to.)
int checkOutput(int status) {
    if (Utf8Console::outputUnseen()) {
        return status;
    }
    std::cout.flush();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
        sayOnStandardError(std::string("write error on standard output: ") + std::strerror(errno));
        return status == kDone ? kFailed : status;
    }
    return status;
}

// A command that prints, given to the windowed program where no one sees its output (a console
// gives it nothing to show): said, with the program that prints it. The console program's
// output sent to a device (NUL, /dev/full) is what the person asked for.
std::optional<std::string> printsUnseen(const CLI::App& app) {
    if (!Utf8Console::outputUnseen() || app.get_name() == kProgramName) {
        return std::nullopt;
    }
    for (const char* printing : {"run", "test", "info"}) {
        if (app.got_subcommand(printing)) {
            return app.get_name() + " " + printing + " prints its text where " + app.get_name() +
                   " shows none: use " + std::string(kProgramName) + " " + printing +
                   " at a console (Command Prompt or PowerShell) instead";
        }
    }
    return std::nullopt;
}

} // namespace
} // namespace workbench

int main(int argc, char** argv) {
    using namespace workbench;
    ProgramArguments arguments(argc, argv);
    Utf8Console console;
    sim::FileLock::reportWaitsTo([](const std::string& what) { sayOnStandardError(what); });
    CLI::App app;
    describeProgram(app, QUILLMERE_COMMAND);
    CommandAction chosen;
    addRunCommand(app, chosen);
    addTestCommand(app, chosen);
    addShellCommand(app, chosen);
#if defined(QUILLMERE_GUI)
    addGuiCommand(app, chosen);
#endif
    addInfoCommand(app, chosen);
    addCheckCommand(app, chosen);
    addHelpCommand(app, chosen);
    const auto ended = readCommandLine(app, arguments.count(), arguments.values());
    if (const auto unseen = ended ? std::nullopt : printsUnseen(app)) {
        sayOnStandardError(*unseen);
        return console.end(kBadInput);
    }
    return console.end(checkOutput(ended ? *ended : runCommand(chosen)));
}
