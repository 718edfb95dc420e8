#pragma once

#include <string_view>

namespace workbench {

// The program's name: in its usage and version, and before every message of its own.
inline constexpr std::string_view kProgramName = "quillmere-host";

// Says a message of the program's own on standard error, after its name ("quillmere-host:
// TEXT"), with what a terminal would take as a command shown escaped. Kept for a message box
// (see below), it goes without the name, which is the box's title.
void sayOnStandardError(std::string_view text);
// Says a line on standard error as it is (printable already), as a file's error
// ("FILE:LINE: ...") is said. Where no one sees standard error, the line is kept for a message
// box at the end (Utf8Console).
void sayLineOnStandardError(std::string_view line);

} // namespace workbench
