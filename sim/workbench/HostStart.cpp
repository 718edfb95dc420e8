/*
 * Sets a host up for a command and turns the end of its session into an exit status. The
 * timeline's sink is set before the configuration and the plugin are loaded, so entries made by
 * either are printed as well.
 */
#include "HostStart.h"

#include "Commands.h"
#include "Printable.h"

#include <cstdio>

namespace workbench {

void startHost(sim::PluginHost& host, const std::optional<std::filesystem::path>& configuration,
               sim::SavedConfiguration::Saving saving) {
    host.world().journal().setEnabled(false);
    host.world().timeline().setSink([](const sim::TimelineEntry& entry) {
        std::printf("%s\n", printable(entry.line()).c_str());
        // Shows the line at once even where stdout is a pipe, which is otherwise buffered in
        // blocks.
        std::fflush(stdout);
    });
    if (configuration) {
        host.world().console().useConfiguration(*configuration, saving);
    }
    host.load();
}

int sessionStatus(sim::PluginHost& host) {
    if (host.world().console().saveFailed()) {
        std::fprintf(stderr, "quillmere-host: the settings could not all be saved\n");
        return kModuleFailed;
    }
    return kDone;
}

} // namespace workbench
