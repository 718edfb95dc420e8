/*
 * Keeps the commands in an ordered map, so names() lists them sorted, and a pointer from find()
 * survives other additions but dangles once dropOwnedBy() erases its entry.
 */
#include "ConsoleCommands.h"

namespace sim {

void ConsoleCommands::add(std::string name, Command command) {
    // Replacing a command replaces its owner too, so dropping the earlier owner leaves it in
    // place.
    byName_.insert_or_assign(std::move(name), std::move(command));
}

const ConsoleCommands::Command* ConsoleCommands::find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &found->second;
}

std::vector<std::string> ConsoleCommands::names() const {
    std::vector<std::string> names;
    for (const auto& entry : byName_) {
        names.push_back(entry.first);
    }
    return names;
}

void ConsoleCommands::dropOwnedBy(const void* owner) {
    std::erase_if(byName_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

} // namespace sim
