#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Where the system keeps what the workbench reads and writes, as each system has it
// (SystemFoldersPosix.cpp, SystemFoldersWindows.cpp).
namespace workbench {

// An environment variable's path, read as the system keeps it (wide text on Windows, so that any
// name comes through whole); nothing if it is not set or empty.
std::optional<std::filesystem::path> environmentPath(const char* name);

// The folder of the interactive host's settings and history, if the user has a home for it:
// $XDG_CONFIG_HOME/quillmere-host when that is an absolute path, else
// $HOME/.config/quillmere-host when $HOME is a folder (%APPDATA%\quillmere-host on Windows).
// Otherwise, why there is no such place.
std::variant<std::filesystem::path, std::string> userSettingsFolder();

// The system's font files, the first that can be read of each list taken: for text (Latin,
// Greek, Cyrillic), and for the scripts of China, Japan and Korea.
struct SystemFonts {
    std::vector<std::filesystem::path> text;
    std::vector<std::filesystem::path> eastAsian;
};
SystemFonts systemFonts();

// Windows' system folder, where its loader finds the system's own DLLs (kernel32.dll,
// ucrtbase.dll); nothing on a system that is not Windows.
std::optional<std::filesystem::path> windowsSystemFolder();

} // namespace workbench
