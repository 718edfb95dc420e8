#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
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

// Where the interactive host keeps its settings and history, made only under a home that
// exists: $XDG_CONFIG_HOME/quillmere-host when that is an absolute path, else
// $HOME/.config/quillmere-host when $HOME is a folder (%APPDATA%\quillmere-host on Windows).
// Otherwise, why there is no such place.
std::variant<std::filesystem::path, std::string> userConfigFolder();
// That folder, if it exists already.
std::optional<std::filesystem::path> existingUserConfigFolder();

// The settings file of an interactive command: the one given, else config.cfg in the user's
// configuration folder, which is created if need be. When there is no such folder, or it cannot
// be made, says so once on standard error and gives nothing: the settings are then not saved.
std::optional<std::filesystem::path> interactiveSettingsFile(const Options& options);

} // namespace workbench
