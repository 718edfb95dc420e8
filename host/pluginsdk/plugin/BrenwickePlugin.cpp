/*
 * Manages the two shared host handles that a plugin object carries. Assignment moves the new
 * handles in through locals and only then releases the old ones, while destruction lets go of the
 * game handle before the manager's.
 */
#include "pluginsdk/plugin/BrenwickePlugin.h"
#include "pluginsdk/plugin/MicrosoftLayout.h"

#include <utility>

namespace Brenwicke::Plugin {

// Constructors and assignments treat cvarManagerRef before gameWrapperRef.

BrenwickePlugin::BrenwickePlugin() = default;

BrenwickePlugin::BrenwickePlugin(const BrenwickePlugin& other)
    : cvarManagerRef(other.cvarManagerRef), gameWrapperRef(other.gameWrapperRef) {}

BrenwickePlugin::BrenwickePlugin(BrenwickePlugin&& other) noexcept
    : cvarManagerRef(std::move(other.cvarManagerRef)),
      gameWrapperRef(std::move(other.gameWrapperRef)) {}

BrenwickePlugin& BrenwickePlugin::operator=(const BrenwickePlugin& other) {
    // Share the source's handles first, so that self-assignment keeps them.
    auto cvarManager = other.cvarManagerRef;
    auto gameWrapper = other.gameWrapperRef;
    cvarManagerRef.swap(cvarManager);
    gameWrapperRef.swap(gameWrapper);
    // Released only now, when both members hold their new values, so any destructor this sets off
    // does not find the object half assigned.
    cvarManager.reset(); // the handles held before
    gameWrapper.reset();
    return *this;
}

// Self-assignment keeps the handles: the locals take them, the swap puts them back, and the resets
// then act on empty handles.
BrenwickePlugin& BrenwickePlugin::operator=(BrenwickePlugin&& other) noexcept {
    auto cvarManager = std::move(other.cvarManagerRef);
    auto gameWrapper = std::move(other.gameWrapperRef);
    cvarManagerRef.swap(cvarManager);
    gameWrapperRef.swap(gameWrapper);
    cvarManager.reset(); // the handles held before
    gameWrapper.reset();
    return *this;
}

BrenwickePlugin::~BrenwickePlugin() {
    gameWrapperRef.reset();
    cvarManagerRef.reset();
}

// Does nothing, so a plugin overrides only the calls it needs.
void BrenwickePlugin::onLoad() {}

void BrenwickePlugin::onUnload() {}

} // namespace Brenwicke::Plugin
