#pragma once

#include "host/PluginHost.h"
#include "sdk/SavedSettings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace workbench {

// What the commands that start a host take: the module, the settings file and the timers' fate.
struct HostOptions {
    std::string modulePath; // --module, else the module beside the program
    bool keepTimers = false;
    std::optional<std::filesystem::path> settingsFile; // --config
};

// --module PATH, for every command that loads the module.
void addModuleOption(CLI::App& command, std::string& modulePath);
// --module, --config (described by `settingsHelp`) and --keep-timers.
void addHostOptions(CLI::App& command, HostOptions& options, const char* settingsHelp);
// The module to load: the one named, else the one installed with the program, else the one
// built beside it.
std::string moduleToLoad(const std::string& modulePath);

// A host as every command shows it to a person: the timeline printed as it happens, no
// journal, the settings of `settingsFile` if given (what was said of it printed too; changes
// saved unless saving is off), and the plugin loaded. Throws sim::SettingsFileRefused for a file
// that is not a settings file, and sim::ModuleError if the module cannot be loaded.
// With `deferSavedValues`, the variables start from their defaults and the saved values are
// left for the caller to play (HostConsole::savedValuesToApply).
std::unique_ptr<sim::PluginHost>
startHost(const HostOptions& options, const std::optional<std::filesystem::path>& settingsFile,
          sim::SavedSettings::Saving saving = sim::SavedSettings::Saving::On,
          bool deferSavedValues = false);

// Throws InputError if the settings file is also one of `others` (the files to play, the
// recording): the settings would be written over a file the person meant for something else.
void requireSettingsFileApart(const std::optional<std::filesystem::path>& settingsFile,
                              const std::vector<std::filesystem::path>& others);

// The exit status a session with the host ends with: a change that could not be saved is a
// failure, said once more on standard error.
int sessionStatus(sim::PluginHost& host);

} // namespace workbench
