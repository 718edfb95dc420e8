#pragma once

#include "ConsoleVariable.h"
#include "pluginsdk/ApiExport.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The host's console variables, by name (names are case-sensitive). They outlive the plugins
// that registered them, as in the field: an unloaded and reloaded plugin finds its values.
class BRENWICKE_SDK_API ConsoleVariables {
public:
    using ConsoleVariable = Brenwicke::ConsoleVariable;

    // Not copied: it owns its variables. (An exported class gets every member it may have.)
    ConsoleVariables() = default;
    ConsoleVariables(const ConsoleVariables&) = delete;
    ConsoleVariables& operator=(const ConsoleVariables&) = delete;

    // The variable of that name, created with the registration's default if it is new.
    ConsoleVariable& registerVariable(const std::string& name,
                                      ConsoleVariable::Registration registration);

    // Null if there is no such variable.
    ConsoleVariable* find(std::string_view name) const;

    // In order of first registration.
    const std::vector<ConsoleVariable*>& inOrder() const { return order_; }

private:
    std::map<std::string, std::unique_ptr<ConsoleVariable>, std::less<>> byName_;
    std::vector<ConsoleVariable*> order_;
};

} // namespace sim
