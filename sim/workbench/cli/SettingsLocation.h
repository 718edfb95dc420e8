#pragma once

#include "store/SavedSettings.h"

#include "SystemFolders.h"

#include <filesystem>
#include <optional>
#include <string>

namespace sim {
class PluginHost;
}

namespace workbench {

// Where the interactive host keeps its settings and history: userSettingsFolder() of
// SystemFolders.h, made only under a home that exists.
// The shell's history file in that folder, if the folder exists already.
std::optional<std::filesystem::path> userHistoryFile();
// The window's own preferences (its zoom) in that folder, if the user has one; the folder is
// made when they are first saved.
std::optional<std::filesystem::path> userWindowPreferencesFile();

// The settings file of an interactive command: the one given, else config.cfg in the user's
// settings folder, which is created if need be. When there is no such folder, or it cannot be
// made, says so once on standard error and gives nothing: the settings are then not saved.
std::optional<std::filesystem::path>
interactiveSettingsFile(const std::optional<std::filesystem::path>& given);
// What becomes of a settings file that is plainly not one: the user's own, which the program
// found itself, is set aside so that the workbench still starts (from the defaults); one given
// is refused.
sim::SavedSettings::WhenRefused whenRefusedFor(const std::optional<std::filesystem::path>& given);

// Which settings a host shows, as the shell greets with it and the window's status line says:
// "settings are saved in FILE", "... read from, not saved in, FILE", or "... not saved".
std::string describeSettings(const std::optional<std::filesystem::path>& file,
                             sim::PluginHost& host);

} // namespace workbench
