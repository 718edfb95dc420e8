#pragma once

#include "pluginsdk/ApiExport.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The commands plugins registered on the host console, by name.
class BRENWICKE_SDK_API ConsoleCommands {
public:
    using Callback = std::function<void(std::vector<std::string>)>;

    struct Command {
        const void* owner;
        Callback callback;
        std::string description;
        unsigned char permissions;
    };

    // A later registration of the same name replaces the earlier one.
    void add(std::string name, Command command);

    // Null if no such command is registered.
    const Command* find(std::string_view name) const;

    std::vector<std::string> names() const;

    void dropOwnedBy(const void* owner);

private:
    std::map<std::string, Command, std::less<>> byName_;
};

} // namespace sim
