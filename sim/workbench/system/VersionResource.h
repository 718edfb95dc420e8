#pragma once

#include <string>

namespace workbench {

// Prints the string table of a DLL's version resource, as Windows reads it; nothing where the
// system keeps no such resource.
void printVersionResource(const std::string& path);

} // namespace workbench
