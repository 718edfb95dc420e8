#pragma once

#include <filesystem>
#include <string>

namespace sim {

// The running program's file, as the system names it (ProgramLocationPosix.cpp,
// ProgramLocationWindows.cpp).
std::filesystem::path programFile();

// The path of the file `name` in the folder of the running program: where a build puts the
// plugin module and the SDK library.
std::string besideProgram(const std::string& name);

} // namespace sim
