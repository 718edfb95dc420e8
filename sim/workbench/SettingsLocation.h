#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace workbench {

// Where the interactive host keeps its settings and history, made only under a home that
// exists: $XDG_CONFIG_HOME/quillmere-host when that is an absolute path, else
// $HOME/.config/quillmere-host when $HOME is a folder (%APPDATA%\quillmere-host on Windows).
// Otherwise, why there is no such place.
std::variant<std::filesystem::path, std::string> userSettingsFolder();
// The shell's history file in that folder, if the folder exists already.
std::optional<std::filesystem::path> userHistoryFile();

// The settings file of an interactive command: the one given, else config.cfg in the user's
// settings folder, which is created if need be. When there is no such folder, or it cannot be
// made, says so once on standard error and gives nothing: the settings are then not saved.
std::optional<std::filesystem::path>
interactiveSettingsFile(const std::optional<std::filesystem::path>& given);

} // namespace workbench
