// The running program's file on Linux, as the system names it.
#include "ProgramLocation.h"

namespace sim {

std::filesystem::path programFile() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

} // namespace sim
