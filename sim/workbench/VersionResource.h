#pragma once

#include <string>

namespace workbench {

// Prints the string table of a DLL's version resource, as Windows reads it.
void printVersionResource(const std::string& path);

} // namespace workbench
