/*
 * Takes one plugin through its life in the simulated world: construction opens the module and
 * refuses a foreign revision, load and unload may then alternate, and destruction unloads a plugin
 * still loaded.
 */
#include "PluginHost.h"

namespace sim {

PluginHost::PluginHost(const std::string& modulePath, Options options)
    : options_(options), module_(modulePath), record_(world_.recordPlugin()) {
    module_.requireHostRevision();
}

PluginHost::~PluginHost() {
    if (loaded()) {
        unload();
    }
}

void PluginHost::load() {
    auto* handle = module_.getPlugin()();
    if (!handle || !*handle) {
        throw ModuleError(module_.path() + " made no plugin object");
    }
    plugin_ = *handle;
    module_.watch(plugin_);
    plugin_->cvarManagerRef = std::make_shared<CVarManagerWrapper>(record_);
    plugin_->gameWrapperRef = std::make_shared<GameWrapper>(record_);
    // If onLoad throws, plugin_ is already set, so loaded() is true and the destructor still calls
    // onUnload.
    plugin_->onLoad();
    if (auto* page = dynamic_cast<Brenwicke::Plugin::PluginSettingsWindow*>(plugin_.get())) {
        settingsWindow_.attach(*page);
    }
}

void PluginHost::unload() {
    plugin_->onUnload();
    settingsWindow_.detach();
    world_.dropPlugin(record_, options_.keepTimersOnUnload);
    plugin_.reset();
    module_.deleteMe()();
}

} // namespace sim
