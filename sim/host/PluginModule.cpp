#include "PluginModule.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sim {
namespace {

#if defined(_WIN32)
void* openLibrary(const std::string& path) {
    return LoadLibraryA(path.c_str());
}
void* findSymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void closeLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}
std::string lastError() {
    return "Windows error " + std::to_string(GetLastError());
}
#else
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
#endif

} // namespace

PluginModule::PluginModule(const std::string& path) : path_(path), library_(openLibrary(path)) {
    if (!library_) {
        throw ModuleError("cannot open " + path + ": " + lastError());
    }
    try {
        entry_ = static_cast<const PluginEntryRecord*>(requireSymbol("exports"));
        getPlugin_ = reinterpret_cast<PluginEntryRecord::CreateFn>(requireSymbol("getPlugin"));
        deleteMe_ = reinterpret_cast<PluginEntryRecord::DestroyFn>(requireSymbol("deleteMe"));
        if (entry_->apiVersion != BRENWICKE_API_VERSION) {
            throw ModuleError(path + " was built for SDK revision " +
                              std::to_string(entry_->apiVersion) + ", this host speaks " +
                              std::to_string(BRENWICKE_API_VERSION));
        }
    } catch (...) {
        closeLibrary(library_);
        throw;
    }
}

PluginModule::~PluginModule() {
    closeLibrary(library_);
}

void* PluginModule::symbol(const char* name) const {
    return findSymbol(library_, name);
}

void* PluginModule::requireSymbol(const char* name) const {
    void* address = symbol(name);
    if (!address) {
        throw ModuleError(path_ + " exports no \"" + name + "\"");
    }
    return address;
}

} // namespace sim
