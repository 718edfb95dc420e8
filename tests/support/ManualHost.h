#pragma once

#include "LoadedPlugin.h"

#include "host/PluginModule.h"
#include "sdk/World.h"

#include <memory>

namespace test {

using PluginHandle = std::shared_ptr<Brenwicke::Plugin::BrenwickePlugin>;

// A host taken apart: the module, a world, and the plugin's load sequence by hand, for the tests
// that look at the steps a whole host takes together.
struct ManualHost {
    sim::PluginModule module{kModulePath};
    sim::World world;

    PluginHandle* getPlugin() { return module.getPlugin()(); }
    void deleteMe() { module.deleteMe()(); }

    // A console manager handle of a newly recorded plugin.
    std::shared_ptr<CVarManagerWrapper> newManager() {
        return std::make_shared<CVarManagerWrapper>(world.recordPlugin());
    }

    // Fills the handles (a new manager handle unless one is given) and runs onLoad.
    std::shared_ptr<CVarManagerWrapper> load(PluginHandle& plugin) {
        auto* record = world.recordPlugin();
        auto manager = std::make_shared<CVarManagerWrapper>(record);
        plugin->cvarManagerRef = manager;
        plugin->gameWrapperRef = std::make_shared<GameWrapper>(record);
        plugin->onLoad();
        return manager;
    }
};

} // namespace test
