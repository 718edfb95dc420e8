#pragma once

#include <string>

// The system's loader of shared libraries, by a library's UTF-8 path (SharedLibraryPosix.cpp,
// SharedLibraryWindows.cpp).
namespace sim {

// The library, or null (lastError() says why).
void* openLibrary(const std::string& path);
void* findSymbol(void* library, const char* name);
void closeLibrary(void* library);
// What the loader said of its last failure.
std::string lastError();

} // namespace sim
