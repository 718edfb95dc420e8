#include "HostStart.h"

#include <cstdio>

namespace workbench {

void startHost(sim::PluginHost& host, const std::optional<std::filesystem::path>& configuration) {
    host.world().journal().setEnabled(false);
    host.world().timeline().setSink([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (configuration) {
        host.world().useConfiguration(*configuration);
    }
    host.load();
}

} // namespace workbench
