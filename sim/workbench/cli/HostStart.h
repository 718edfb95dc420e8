#pragma once

#include "HostOptions.h"
#include "host/PluginHost.h"
#include "host/Scenario.h"

#include <memory>
#include <string>
#include <vector>

namespace workbench {

// The module to load: the one named, else the one installed with the program, else the one
// built beside it.
std::string moduleToLoad(const std::string& modulePath);

// A host as every command shows it to a person: the timeline printed as it happens, no
// journal, the options' settings file if any (what was said of it printed too), and the plugin
// loaded. Throws sim::FileError for a file that is not a settings file, and
// sim::ModuleError if the module cannot be loaded.
std::unique_ptr<sim::PluginHost> startHost(const HostOptions& options);

} // namespace workbench
