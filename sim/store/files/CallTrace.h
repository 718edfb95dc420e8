#pragma once

#include "SystemFiles.h"

#include <filesystem>
#include <string_view>

namespace sim::files {

// Tells the observer set with observeCalls, if any, of a call just made.
void traceCall(std::string_view call, const std::filesystem::path& path);

// What the injector set with injectFaults, if any, makes of a call about to be made.
CallFault faultOf(std::string_view call, const std::filesystem::path& path);

} // namespace sim::files
