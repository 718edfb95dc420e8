#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace sim {

// The shared handles a host took from a plugin module, watched so that the module is closed
// only once nothing holds them, shared or weak: a handle's control block keeps its table of
// operations in the module that made it, and letting go of the last reference after the module
// is gone would run code that is no longer there.
class HandlesFromModule {
public:
    // Watches the handle, once however often it is given (a second watch would count as a
    // holder); those nobody holds any longer are let go, so that a host that loads a module ten
    // thousand times keeps no more than it holds.
    template <typename T> void watch(const std::shared_ptr<T>& handle) {
        forgetReleased();
        const std::weak_ptr<const void> watch = handle;
        if (!watching(watch)) {
            watched_.push_back(watch);
        }
    }

    // How many watched handles something other than this still holds.
    std::size_t stillHeld() const;

    // Lets go of the watch (while the module is still open).
    void clear() { watched_.clear(); }

private:
    void forgetReleased();
    bool watching(const std::weak_ptr<const void>& handle) const;

    std::vector<std::weak_ptr<const void>> watched_;
};

} // namespace sim
