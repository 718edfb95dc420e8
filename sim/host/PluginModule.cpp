/*
 * Opens a plugin module, looks up its entry record and two functions, and closes it again. If a
 * lookup fails, the library is closed before the error leaves the constructor. Modules with the
 * same library handle share one LoadedLibrary, whose opener count tells the last destructor to
 * check for handles still held. Opening does not compare SDK revisions; requireHostRevision does.
 */
#include "PluginModule.h"
#include "SharedLibrary.h"

#include "store/files/Utf8Path.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace sim {
namespace {

// A bare file name is a file in the current folder, as everywhere else on the command line, not
// a name for the system's library search; an absolute path also reads the same in messages.
std::string fileOf(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(files::pathOf(path), error);
    return error ? path : files::textOf(absolute);
}

// What the loader said, without the path it repeats first.
std::string reasonFor(const std::string& path) {
    std::string reason = lastError();
    // For "/a/p.so: not found" this leaves "not found"; the 2 covers the colon and the blank.
    if (reason.starts_with(path + ": ")) {
        reason.erase(0, path.size() + 2);
    }
    return reason;
}

} // namespace

PluginModule::PluginModule(const std::string& path)
    : path_(fileOf(path)), library_(openLibrary(path_)) {
    if (!library_) {
        throw ModuleError("cannot open " + path + ": " + reasonFor(path_));
    }
    try {
        entry_ = static_cast<const PluginEntryRecord*>(requireSymbol(BRENWICKE_ENTRY_RECORD_NAME));
        getPlugin_ = reinterpret_cast<PluginEntryRecord::CreateFn>(requireSymbol("getPlugin"));
        deleteMe_ = reinterpret_cast<PluginEntryRecord::DestroyFn>(requireSymbol("deleteMe"));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the library is
        // closed here.
        closeLibrary(library_);
        throw;
    }
    ++loaded(library_).openers;
}

PluginModule::~PluginModule() {
    LoadedLibrary& library = loaded(library_);
    if (library.openers == 1) {
        // Only the last opener checks, as others may still rightly hold handles. Returning early
        // leaves both the count and the library as they are.
        if (const std::size_t held = library.handles.stillHeld()) {
            std::fprintf(stderr,
                         "%s: %zu handle(s) the module made still held as it closes (expected "
                         "none): the module stays open\n",
                         path_.c_str(), held);
            return;
        }
        // Releasing the last weak handle runs the control block's code in the module, so this
        // precedes closeLibrary.
        library.handles.clear();
    }
    --library.openers;
    closeLibrary(library_);
}

PluginModule::LoadedLibrary& PluginModule::loaded(void* library) {
    static std::map<void*, LoadedLibrary> libraries;
    return libraries[library];
}

void* PluginModule::symbol(const char* name) const {
    return findSymbol(library_, name);
}

void PluginModule::requireHostRevision() const {
    // Only an exact match passes: against 95, both 94 and 96 are refused.
    if (entry_->apiVersion != BRENWICKE_API_VERSION) {
        throw ModuleError(path_ + " was built for SDK revision " +
                          std::to_string(entry_->apiVersion) + "; this host speaks revision " +
                          std::to_string(BRENWICKE_API_VERSION) + " and cannot load it");
    }
}

void* PluginModule::requireSymbol(const char* name) const {
    void* address = symbol(name);
    if (!address) {
        throw ModuleError(path_ + " is not a Brenwicke plugin module: it exports no \"" + name +
                          "\"");
    }
    return address;
}

} // namespace sim
