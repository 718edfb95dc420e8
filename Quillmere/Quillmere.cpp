#include "Quillmere.h"

#include "QuillmereVersion.h"
#include "pluginsdk/plugin/PluginEntryRecord.h"

#include <new>

#define QUILLMERE_EXPORT extern "C" BRENWICKE_PLUGIN_API

namespace {

using PluginHandle = std::shared_ptr<Brenwicke::Plugin::BrenwickePlugin>;

// The module-wide handles. Their destructors run at module unload, in reverse order of
// definition: sharedCvarManager first, then sharedPlugin.
PluginHandle sharedPlugin;
// The console reachable from anywhere in the module, as plugins of this SDK keep it; no part of
// Quillmere needs it outside the plugin object, so nothing reads it.
std::shared_ptr<CVarManagerWrapper> sharedCvarManager;

} // namespace

QUILLMERE_EXPORT PluginHandle* getPlugin() noexcept;
QUILLMERE_EXPORT void deleteMe() noexcept;

QUILLMERE_EXPORT const PluginEntryRecord exports = {
    BRENWICKE_API_VERSION,
    QUILLMERE_SOURCE_PATH,
    "Quillmere",
    "Automatically leave matches",
    QUILLMERE_VERSION_TEXT,
    BRENWICKE_PLUGIN_KIND_GAME,
    &getPlugin,
    &deleteMe,
};

PluginHandle* getPlugin() noexcept {
    if (!sharedPlugin) {
        try {
            // The control record is typed by the full class, so the object is destroyed as a
            // Quillmere; the BrenwickePlugin view begins at its first byte.
            sharedPlugin = std::make_shared<Quillmere>();
        } catch (const std::bad_alloc&) {
            // The handle stays empty: the host sees that no plugin could be made.
        }
    }
    return &sharedPlugin;
}

void deleteMe() noexcept {
    // Empty the module's handle before the object can die, so nothing sees it half-destroyed.
    PluginHandle released = std::move(sharedPlugin);
}

Quillmere::Quillmere() : alive(std::make_shared<const bool>(true)) {}

// Releases the shared values in reverse order, then the base releases the host handles.
// Unregisters nothing: the host drops the plugin's hooks and commands itself.
Quillmere::~Quillmere() = default;

void Quillmere::onLoad() {
    sharedCvarManager = cvarManagerRef;
    createSettingValues();
    registerNotifiers();
    registerSettings();
    hookAll();
    gameEnded = false;
}
