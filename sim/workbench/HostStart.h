#pragma once

#include "host/PluginHost.h"
#include "sdk/SavedConfiguration.h"

#include <filesystem>
#include <optional>

namespace workbench {

// Readies a host as every command shows it to a person: the timeline printed as it happens, no
// journal, the saved settings of `configuration` if given (its warnings printed too; changes
// saved unless saving is off), and the plugin loaded. Throws sim::ConfigurationRefused for a
// file that is not a settings file, and sim::ModuleError if the module made no plugin.
void startHost(sim::PluginHost& host, const std::optional<std::filesystem::path>& configuration,
               sim::SavedConfiguration::Saving saving = sim::SavedConfiguration::Saving::On);

// The exit status a session with the host ends with: a change that could not be saved is a
// failure, said once more on standard error.
int sessionStatus(sim::PluginHost& host);

} // namespace workbench
