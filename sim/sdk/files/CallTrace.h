#pragma once

#include <filesystem>
#include <string_view>

namespace sim::files {

// Tells the observer set with observeCalls, if any, of a call just made.
void traceCall(std::string_view call, const std::filesystem::path& path);

} // namespace sim::files
