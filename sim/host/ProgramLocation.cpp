/*
 * Swaps the last part of the running program's path for another name.
 */
#include "ProgramLocation.h"

#include "store/files/Utf8Path.h"

namespace sim {

std::string besideProgram(const std::string& name) {
    return files::textOf(programFile().parent_path() / files::pathOf(name));
}

} // namespace sim
