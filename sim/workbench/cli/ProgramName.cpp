#include "ProgramName.h"

#include "Printable.h"
#include "ProgramText.h"

#include <cstdio>
#include <string>

namespace workbench {

void sayLineOnStandardError(std::string_view line) {
    std::fprintf(stderr, "%s\n", std::string(line).c_str());
    std::fflush(stderr);
    Utf8Console::keepIfUnseen(line);
}

void sayOnStandardError(std::string_view text) {
    sayLineOnStandardError(std::string(kProgramName) + ": " + printable(text));
}

} // namespace workbench
