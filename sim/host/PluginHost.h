#pragma once

#include "PluginModule.h"
#include "SettingsWindow.h"
#include "sdk/World.h"
#include "store/SaveSession.h"

#include <memory>
#include <string>

namespace sim {

// A host with one plugin module: it loads the module by file name, creates the plugin through
// the entry record, gives it its two handles, runs onLoad and shows its settings page; and it
// lets the plugin go again. It owns the simulated world the plugin lives in, and the settings
// its console keeps (none until a file is used).
class PluginHost {
public:
    struct Options {
        // Keep a plugin's pending timers when it is unloaded, as some hosts do.
        bool keepTimersOnUnload = false;
    };

    // Opens the module; throws ModuleError if it cannot, or if it was built for another SDK
    // revision. The plugin is not loaded yet.
    PluginHost(const std::string& modulePath, Options options);
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;
    ~PluginHost();

    // getPlugin, fill the handles, onLoad, attach the settings page. Throws ModuleError if the
    // module made no plugin object.
    void load();
    // Drops the plugin's hooks and commands (and timers, unless kept), lets go of the host's
    // copy of the plugin handle and calls deleteMe. The module stays open. Only while loaded(),
    // and never from inside one of the plugin's own callbacks.
    void unload();
    bool loaded() const { return plugin_ != nullptr; }

    World& world() { return world_; }
    SaveSession& settings() { return settings_; }
    PluginModule& module() { return module_; }
    SettingsWindow& settingsWindow() { return settingsWindow_; }
    // The host's copy of the plugin handle; empty while unloaded.
    const std::shared_ptr<Brenwicke::Plugin::BrenwickePlugin>& plugin() const { return plugin_; }

private:
    Options options_;
    // Declared first, so it closes last: the world may still hold values whose clean-up code
    // lives in the module.
    PluginModule module_;
    World world_;
    SaveSession settings_{world_.console(), world_.timeline()};
    SettingsWindow settingsWindow_;
    // One record for every load of the plugin: what a load registered is dropped at its unload,
    // so the record need not be new, and ten thousand loads cost no more than one.
    Brenwicke::PluginRecord* record_;
    std::shared_ptr<Brenwicke::Plugin::BrenwickePlugin> plugin_;
};

} // namespace sim
