/*
 * Files callbacks under function names, each with an owner pointer by which they are later
 * dropped.
 */
#include "Hooks.h"

namespace sim {

void Hooks::add(std::string functionName, const void* owner, Callback callback) {
    byFunction_[std::move(functionName)].push_back(Hook{owner, std::move(callback)});
}

void Hooks::dropOwnedBy(const void* owner) {
    // A name whose hooks are all dropped stays, with an empty list.
    for (auto& [name, hooks] : byFunction_) {
        std::erase_if(hooks, [owner](const Hook& hook) { return hook.owner == owner; });
    }
}

} // namespace sim
