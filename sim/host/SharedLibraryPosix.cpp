// Shared libraries on POSIX systems, through the dynamic loader.
#include "SharedLibrary.h"

#include <dlfcn.h>

namespace sim {

void* openLibrary(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* findSymbol(void* library, const char* name) {
    return dlsym(library, name);
}

void closeLibrary(void* library) {
    dlclose(library);
}

std::string lastError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

} // namespace sim
