#pragma once

#include "pluginsdk/ApiExport.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Callbacks on the game's script functions, run by function name in registration order.
class BRENWICKE_SDK_API Hooks {
public:
    using Callback = std::function<void(std::string)>;

    void add(std::string functionName, const void* owner, Callback callback);

    // Calls `run` with each callback of that function, in registration order. Each callback is
    // copied before it runs, so that it may register more hooks meanwhile.
    template <typename Run> void forEachCallback(std::string_view functionName, Run run) const {
        const auto found = byFunction_.find(functionName);
        if (found == byFunction_.end()) {
            return;
        }
        const auto& hooks = found->second;
        for (std::size_t i = 0; i < hooks.size(); ++i) {
            const Callback callback = hooks[i].callback;
            run(callback);
        }
    }

    void dropOwnedBy(const void* owner);

private:
    struct Hook {
        const void* owner;
        Callback callback;
    };
    std::map<std::string, std::vector<Hook>, std::less<>> byFunction_;
};

} // namespace sim
