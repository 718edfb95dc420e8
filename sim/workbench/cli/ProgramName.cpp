#include "ProgramName.h"

#include "ProgramText.h"
#include "host/Printable.h"

#include <cstdio>
#include <string>

namespace workbench {
namespace {

// LINE on standard error; where no one sees it, KEPT for the message box at the end, which
// carries the program's name in its title.
void say(std::string_view line, std::string_view kept) {
    std::fprintf(stderr, "%s\n", std::string(line).c_str());
    std::fflush(stderr);
    Utf8Console::keepIfUnseen(kept);
}

} // namespace

void sayLineOnStandardError(std::string_view line) {
    say(line, line);
}

void sayOnStandardError(std::string_view text) {
    const std::string shown = sim::printable(text);
    say(std::string(kProgramName) + ": " + shown, shown);
}

} // namespace workbench
