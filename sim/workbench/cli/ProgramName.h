#pragma once

#include "ProgramIdentity.h"

#include <string_view>

namespace workbench {

// Says a message of the program's own on standard error, after its name ("quillmere-host:
// TEXT"), with what a terminal would take as a command shown escaped. Kept for a message box
// (see below), it goes without the name, which is the box's title.
void sayOnStandardError(std::string_view text);
// Says a line on standard error as it is (printable already), as a file's error
// ("FILE:LINE: ...") is said. Where no one sees standard error, the line is kept for a message
// box at the end (Utf8Console).
void sayLineOnStandardError(std::string_view line);

} // namespace workbench
