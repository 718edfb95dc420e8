#pragma once

#include <optional>
#include <string>

namespace sim {

// The framework's store of the console variables kept between runs, as the host console sees
// it: the value a variable was saved with, and each change to keep. The store itself (the
// settings file, its lock, its sharing with other programs and editors) is the framework's own
// and no part of the SDK a plugin sees: sim/store/ has it.
class SavedValues {
public:
    virtual ~SavedValues() = default;
    // The value the store holds for a kept variable, if any.
    virtual std::optional<std::string> savedValueOf(const std::string& name) const = 0;
    // A kept variable was set (to a new value, or by a person to the one it had): keep it.
    virtual void keep(const std::string& name, const std::string& value) = 0;
};

} // namespace sim
