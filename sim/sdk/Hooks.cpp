#include "Hooks.h"

namespace sim {

void Hooks::add(std::string functionName, const void* owner, Callback callback) {
    byFunction_[std::move(functionName)].push_back(Hook{owner, std::move(callback)});
}

std::vector<Hooks::Callback> Hooks::callbacksFor(std::string_view functionName) const {
    std::vector<Callback> callbacks;
    if (const auto found = byFunction_.find(functionName); found != byFunction_.end()) {
        for (const auto& hook : found->second) {
            callbacks.push_back(hook.callback);
        }
    }
    return callbacks;
}

void Hooks::dropOwnedBy(const void* owner) {
    for (auto& [name, hooks] : byFunction_) {
        std::erase_if(hooks, [owner](const Hook& hook) { return hook.owner == owner; });
    }
}

} // namespace sim
