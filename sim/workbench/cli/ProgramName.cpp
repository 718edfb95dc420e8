#include "ProgramName.h"

#include "Printable.h"

#include <cstdio>
#include <string>

namespace workbench {

void sayOnStandardError(std::string_view text) {
    std::fprintf(stderr, "%s: %s\n", std::string(kProgramName).c_str(), printable(text).c_str());
    std::fflush(stderr);
}

} // namespace workbench
