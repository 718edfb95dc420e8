/*
 * Declares the command-line options that fill in a HostOptions, in layers: the fullest set builds
 * on the timers set, which builds on the module option alone. CLI11 writes parsed values straight
 * into the caller's variables, so these must still exist when the command line is read.
 */
#include "HostOptions.h"

#include "FileNameOption.h"

namespace workbench {

void addModuleOption(CLI::App& command, std::string& modulePath) {
    command
        .add_option("--module", modulePath,
                    "load this build of the module instead of the one beside the program")
        ->type_name("PATH")
        ->check(nonEmptyFileName());
}

void addModuleAndTimersOptions(CLI::App& command, HostOptions& options) {
    addModuleOption(command, options.modulePath);
    command.add_flag("--keep-timers", options.keepTimers,
                     "keep the plugin's pending timers when it is unloaded, as some hosts do");
}

void addHostOptions(CLI::App& command, HostOptions& options, const char* settingsHelp) {
    addModuleAndTimersOptions(command, options);
    addFileNameOption(command, "--config", options.settingsFile, settingsHelp)->type_name("PATH");
}

} // namespace workbench
