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
    template <typename T> void watch(const std::shared_ptr<T>& handle) {
        watched_.emplace_back(handle);
    }

    // How many watched handles something other than this still holds.
    std::size_t stillHeld() const;

    // Lets go of the watch (while the module is still open).
    void clear() { watched_.clear(); }

private:
    std::vector<std::weak_ptr<const void>> watched_;
};

} // namespace sim
