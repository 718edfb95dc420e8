#pragma once

#include "pluginsdk/ApiExport.h"
#include "pluginsdk/wrappers/CVarManagerWrapper.h"
#include "pluginsdk/wrappers/GameWrapper.h"

#include <memory>

namespace Brenwicke::Plugin {

// The base of every plugin object; a plugin module exports it whole. Its view begins at the
// plugin object's first byte, so a shared handle to the plugin serves as a handle to this class.
//
// Calling order: the host creates the object through the entry record's createFn, fills both
// handles, then calls onLoad. It calls onUnload before it lets the plugin go, and invokes no
// plugin callback once the object is destroyed.
//
// The destructor is deliberately not virtual: a plugin object is destroyed through its full
// type, by the shared handle's control record that the module created.
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
class BRENWICKE_PLUGIN_API BrenwickePlugin {
public:
    BrenwickePlugin();
    BrenwickePlugin(const BrenwickePlugin& other);
    BrenwickePlugin(BrenwickePlugin&& other) noexcept;
    BrenwickePlugin& operator=(const BrenwickePlugin& other);
    BrenwickePlugin& operator=(BrenwickePlugin&& other) noexcept;
    ~BrenwickePlugin();

    virtual void onLoad();
    virtual void onUnload();

    // Filled by the host before onLoad; the plugin reaches the host only through these.
    std::shared_ptr<CVarManagerWrapper> cvarManagerRef;
    std::shared_ptr<GameWrapper> gameWrapperRef;
};
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace Brenwicke::Plugin
