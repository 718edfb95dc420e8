#pragma once

#include "host/PluginHost.h"

#include <filesystem>
#include <optional>

namespace workbench {

// Readies a host as every command shows it to a person: the timeline printed as it happens, no
// journal, the saved settings of `configuration` if given (its warnings printed too), and the
// plugin loaded. Throws sim::ModuleError if the module made no plugin.
void startHost(sim::PluginHost& host, const std::optional<std::filesystem::path>& configuration);

} // namespace workbench
