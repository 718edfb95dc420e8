#pragma once

#include <optional>
#include <string>
#include <vector>

namespace workbench {

struct Options {
    std::string modulePath;                // --module, else the module beside the program
    bool keepTimers = false;               // --keep-timers
    std::optional<std::string> configPath; // --config
    std::vector<std::string> files;        // scenario files, "-" for standard input
};

// Which options a command takes.
struct Accepts {
    bool keepTimers = false;
    bool config = false;
    bool files = false;
};

// Reads a command's arguments; says what is wrong on standard error and gives nothing if they
// are not understood.
std::optional<Options> readOptions(const std::vector<std::string>& arguments, Accepts accepts);

// Where the interactive host keeps its settings and history: $XDG_CONFIG_HOME/quillmere-host,
// else ~/.config/quillmere-host (%APPDATA%\quillmere-host on Windows).
std::string userConfigFolder();

} // namespace workbench
