#pragma once

#include "HandlesFromModule.h"
#include "pluginsdk/plugin/PluginEntryRecord.h"

#include <stdexcept>
#include <string>

namespace sim {

// A problem with a plugin module: it cannot be opened, lacks an entry, or cannot be created.
class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A plugin module opened by file name, with its three entries looked up by name, as the real
// host does it. Closing it runs the module's own clean-up; a module whose handles the host
// still holds is left open, and says so, since closing it would leave them pointing at code
// that is gone.
class PluginModule {
public:
    // Opens the file (a bare name is a file in the current folder) and finds the three entries;
    // throws ModuleError if it cannot. Any SDK revision is opened, so that it can be shown.
    explicit PluginModule(const std::string& path);
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;
    ~PluginModule();

    // The file's absolute path.
    const std::string& path() const { return path_; }
    const PluginEntryRecord& entry() const { return *entry_; }
    PluginEntryRecord::CreateFn getPlugin() const { return getPlugin_; }
    PluginEntryRecord::DestroyFn deleteMe() const { return deleteMe_; }

    // Throws ModuleError, saying both revisions, unless the entry record names this host's SDK
    // revision; only then may the module be loaded.
    void requireHostRevision() const;

    // Any other exported symbol; null if the module has none of that name.
    void* symbol(const char* name) const;

    // A shared handle the module made and the host keeps: the module closes only once nothing
    // holds it. The watch belongs to the loaded library, which every PluginModule that opened
    // the same file shares (and whose plugin object they share too): only the last close is
    // held to it.
    template <typename T> void watch(const std::shared_ptr<T>& handle) {
        loaded(library_).handles.watch(handle);
    }

private:
    void* requireSymbol(const char* name) const;
    // What the process knows of a loaded library: how many PluginModules have it open (the
    // system loads a file once) and the handles taken from it.
    struct LoadedLibrary {
        int openers = 0;
        HandlesFromModule handles;
    };
    static LoadedLibrary& loaded(void* library);

    std::string path_;
    void* library_;
    const PluginEntryRecord* entry_;
    PluginEntryRecord::CreateFn getPlugin_;
    PluginEntryRecord::DestroyFn deleteMe_;
};

} // namespace sim
