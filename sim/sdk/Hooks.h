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

    // The callbacks to run for that function, copied: a callback may register more hooks.
    std::vector<Callback> callbacksFor(std::string_view functionName) const;

    void dropOwnedBy(const void* owner);

private:
    struct Hook {
        const void* owner;
        Callback callback;
    };
    std::map<std::string, std::vector<Hook>, std::less<>> byFunction_;
};

} // namespace sim
