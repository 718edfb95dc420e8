#include "HostStart.h"

#include "ProgramName.h"
#include "ProgramText.h"
#include "TimelineText.h"

#include "host/PluginModule.h"
#include "host/ProgramLocation.h"
#include "sdk/ConsoleLine.h"
#include "store/files/Utf8Path.h"

#include <cstdio>
#include <filesystem>

namespace workbench {

std::string moduleToLoad(const std::string& modulePath) {
    if (!modulePath.empty()) {
        return modulePath;
    }
    const auto installed = sim::files::pathOf(sim::besideProgram(QUILLMERE_INSTALLED_MODULE_FOLDER
                                                                 "/" QUILLMERE_MODULE_FILE))
                               .lexically_normal();
    std::error_code error;
    return std::filesystem::exists(installed, error) ? sim::files::textOf(installed)
                                                     : sim::besideProgram(QUILLMERE_MODULE_FILE);
}

namespace {

// The host on the module named, or else on the one beside the program: that one missing or
// unfit is said with what the person can do about it.
std::unique_ptr<sim::PluginHost> hostOn(const HostOptions& options) {
    const sim::PluginHost::Options hostOptions{options.keepTimers};
    try {
        return std::make_unique<sim::PluginHost>(moduleToLoad(options.modulePath), hostOptions);
    } catch (const sim::ModuleError& error) {
        if (!options.modulePath.empty()) {
            throw;
        }
        throw sim::ModuleError(std::string(error.what()) +
                               " (the program loads the plugin from its own folder: keep the "
                               "files it came with together, or name a build with --module PATH)");
    }
}

} // namespace

std::unique_ptr<sim::PluginHost> startHost(const HostOptions& options) {
    auto host = hostOn(options);
    host->world().journal().setEnabled(false);
    if (!options.silent) {
        host->world().timeline().setSink([print = options.printTimeline](
                                             const sim::TimelineEntry& entry) {
            if (print) {
                std::printf("%s\n", timelineLineOf(entry).c_str());
                std::fflush(stdout);
            }
            // A warning (a settings file's line kept as it is) is said where people look,
            // also when the timeline goes to a file; once where both show on one terminal.
            if (entry.kind == sim::TimelineKind::Host &&
                (!print ||
                 (entry.text.starts_with("warning: ") && !Utf8Console::errorShownWithOutput()))) {
                sayOnStandardError(entry.text);
            }
        });
    }
    if (options.settingsFile) {
        host->settings().useSettingsFile(*options.settingsFile, options.saving,
                                         options.whenRefused);
    }
    host->load();
    host->settings().sayWhatTheFileHolds();
    return host;
}

} // namespace workbench
