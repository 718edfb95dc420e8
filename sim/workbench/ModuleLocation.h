#pragma once

#include <string>

namespace workbench {

// The module built beside this program: Quillmere.so, or Quillmere.dll on Windows.
std::string moduleBesideProgram();

} // namespace workbench
