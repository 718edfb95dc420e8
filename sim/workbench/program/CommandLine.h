#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace workbench {

// The program's own description, --version and the exit statuses' footer, on the app that the
// commands are then added to; `command` is the name the program was started by.
void describeProgram(CLI::App& app, const std::string& command);

// Reads the command line. Shows --help and --version itself (the status is then 0: on standard
// output, or in a window of its own where no one would see that), and one line with a pointer to
// --help for a usage error (then 2); gives the status in both cases, and nothing when a command is
// to run.
std::optional<int> readCommandLine(CLI::App& app, int argc, char** argv);

} // namespace workbench
