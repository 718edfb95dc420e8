#pragma once

#include <string_view>

namespace workbench {

// The program's name: in its usage and version, before every message of its own, and where the
// system shows it (its settings folder, a message box's title).
inline constexpr std::string_view kProgramName = "quillmere-host";
// The window's title, by which the program also finds its other windows.
inline constexpr const char* kWindowTitle = "Quillmere workbench";

} // namespace workbench
