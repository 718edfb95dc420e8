#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

// What the command line asked for.
struct Options {
    enum class Command { Run, Shell, Gui, Info };

    Command command = Command::Run;
    std::string modulePath;                          // --module, else the module beside the program
    bool keepTimers = false;                         // --keep-timers
    std::optional<std::filesystem::path> config;     // --config
    std::vector<std::string> files;                  // scenario files, "-" for standard input
    std::optional<std::filesystem::path> screenshot; // gui --screenshot
    std::optional<std::filesystem::path> record;     // gui --record
};

// Where the interactive host keeps its settings and history: $XDG_CONFIG_HOME/quillmere-host,
// else ~/.config/quillmere-host (%APPDATA%\quillmere-host on Windows). Nothing if the
// environment names no such place.
std::optional<std::filesystem::path> userConfigFolder();

// The settings file of an interactive command: the one given, else config.cfg in the user's
// configuration folder, which is created if need be. When there is no such folder, or it cannot
// be made, says so once on standard error and gives nothing: the settings are then not saved.
std::optional<std::filesystem::path> interactiveSettingsFile(const Options& options);

} // namespace workbench
