#pragma once

#include "Options.h"

#include <optional>

namespace workbench {

// Reads the command line. Prints --help and --version itself (then `exitStatus` is 0), and one
// line with a pointer to --help for a usage error (then it is 2); gives nothing in both cases.
std::optional<Options> readCommandLine(int argc, char** argv, int& exitStatus);

} // namespace workbench
