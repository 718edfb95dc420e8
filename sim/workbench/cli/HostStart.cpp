#include "HostStart.h"

#include "Printable.h"
#include "ProgramName.h"

#include "host/ProgramLocation.h"
#include "sdk/files/Utf8Path.h"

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

std::unique_ptr<sim::PluginHost> startHost(const HostOptions& options) {
    auto host = std::make_unique<sim::PluginHost>(moduleToLoad(options.modulePath),
                                                  sim::PluginHost::Options{options.keepTimers});
    host->world().journal().setEnabled(false);
    host->world().timeline().setSink(
        [print = options.printTimeline](const sim::TimelineEntry& entry) {
            if (print) {
                std::printf("%s\n", printable(entry.line()).c_str());
                std::fflush(stdout);
            } else if (entry.kind == sim::TimelineKind::Host) {
                sayOnStandardError(entry.text);
            }
        });
    if (options.settingsFile) {
        host->world().console().useSettingsFile(*options.settingsFile, options.saving,
                                                options.whenRefused);
        if (options.deferSavedValues) {
            host->world().console().deferSavedValues();
        }
    }
    host->load();
    host->world().console().sayUnknownSettings();
    return host;
}

} // namespace workbench
