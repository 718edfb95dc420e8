#pragma once

#include <cstdint>
#include <string>

namespace Brenwicke::Plugin {

// A plugin's page in the host's settings window. The host reaches it from the plugin's
// BrenwickePlugin view by a dynamic cross-cast; a plugin without a page does not derive from it.
//
// Calling order: bindUiContext before the first drawSettingsPanel. The host draws the page inside
// a Dear ImGui window it has opened, one call per frame.
class PluginSettingsWindow {
public:
    virtual ~PluginSettingsWindow() = default;

    // Draws the page's widgets into the current window of the bound context.
    virtual void drawSettingsPanel() = 0;
    // The page's title; the same whenever it is asked.
    virtual std::string panelTitle() = 0;
    // Makes the host's Dear ImGui context (its address) the module's current context. The
    // module and the host each link their own Dear ImGui, of the same release.
    virtual void bindUiContext(std::uintptr_t context) = 0;
};

} // namespace Brenwicke::Plugin
