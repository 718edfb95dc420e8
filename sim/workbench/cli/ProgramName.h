#pragma once

#include <string_view>

namespace workbench {

// The program's name: in its usage and version, and before every message of its own.
inline constexpr std::string_view kProgramName = "quillmere-host";

// Says a message of the program's own on standard error, after its name ("quillmere-host:
// TEXT"), with what a terminal would take as a command shown escaped.
void sayOnStandardError(std::string_view text);

} // namespace workbench
