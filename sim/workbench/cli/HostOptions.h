#pragma once

#include "store/SavedSettings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace workbench {

// What a host is started with: the module, the settings file and how it is used, and the
// timers' fate.
struct HostOptions {
    std::string modulePath; // --module, else the module installed with or beside the program
    bool keepTimers = false;
    std::optional<std::filesystem::path> settingsFile; // --config, or the command's own
    sim::SavedSettings::Saving saving = sim::SavedSettings::Saving::On;
    // A file that is not a settings file: refused, or set aside (the user's own, found by the
    // program, so that a double-click still opens the window).
    sim::SavedSettings::WhenRefused whenRefused = sim::SavedSettings::WhenRefused::Refuse;
    // The timeline goes to standard output as it grows; else only what the host warns of goes,
    // to standard error.
    bool printTimeline = true;
    // Nothing of the timeline goes anywhere: a test run says only how each file went.
    bool silent = false;
};

// --module PATH, for every command that loads the module.
void addModuleOption(CLI::App& command, std::string& modulePath);
// --module and --keep-timers, for a command whose hosts keep no settings.
void addModuleAndTimersOptions(CLI::App& command, HostOptions& options);
// --module, --keep-timers and --config (described by `settingsHelp`).
void addHostOptions(CLI::App& command, HostOptions& options, const char* settingsHelp);

} // namespace workbench
