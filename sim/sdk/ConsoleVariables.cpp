/*
 * Creates a variable at its first registration; a later one under the same name gets it back
 * unchanged, its own default ignored.
 */
#include "ConsoleVariables.h"

namespace sim {

Brenwicke::ConsoleVariable&
ConsoleVariables::registerVariable(const std::string& name,
                                   ConsoleVariable::Registration registration) {
    auto& slot = byName_[name];
    if (!slot) {
        // Braced initializers run left to right, so the default is copied before the registration
        // is moved from.
        slot = std::make_unique<ConsoleVariable>(
            ConsoleVariable{name, registration.defaultValue, std::move(registration), {}, {}});
        order_.push_back(slot.get());
    }
    return *slot;
}

Brenwicke::ConsoleVariable* ConsoleVariables::find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second.get();
}

} // namespace sim
