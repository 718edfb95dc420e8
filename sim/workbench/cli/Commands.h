#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace workbench {

// What the command given on the command line does; its exit status. What stops it is thrown
// (InputError, sim::ScenarioError, sim::FileError, sim::ModuleError) and said by main.
using CommandAction = std::function<int()>;

// Each command registers itself with its options, and sets `chosen` to its action when it is
// the one given.
void addRunCommand(CLI::App& app, CommandAction& chosen);
void addTestCommand(CLI::App& app, CommandAction& chosen);
void addShellCommand(CLI::App& app, CommandAction& chosen);
void addInfoCommand(CLI::App& app, CommandAction& chosen);
void addCheckCommand(CLI::App& app, CommandAction& chosen);
void addHelpCommand(CLI::App& app, CommandAction& chosen);
#if defined(QUILLMERE_GUI)
void addGuiCommand(CLI::App& app, CommandAction& chosen);
#endif

} // namespace workbench
