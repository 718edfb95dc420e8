#pragma once

#include <string>

namespace sim {

// The path of the file `name` in the folder of the running program: where a build puts the
// plugin module and the SDK library.
std::string besideProgram(const std::string& name);

} // namespace sim
