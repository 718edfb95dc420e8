#pragma once

#include "ConsoleCommands.h"
#include "ConsoleVariables.h"
#include "GameConsole.h"
#include "SavedValues.h"
#include "Timeline.h"
#include "pluginsdk/ApiExport.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The host console: the commands plugins registered, and the console variables, those kept
// between runs kept in the framework's store (SavedValues). A line is a registered command (its
// words go to the plugin's callback), a variable's name with a value (sets it) or alone (shows
// it), "queue" (matchmaking starts), or "unreal_command TEXT" (TEXT goes to the game console).
class BRENWICKE_SDK_API HostConsole {
public:
    // Runs a command's callback as one plugin callback.
    using Deliver = std::function<void(const std::function<void()>& callback)>;

    HostConsole(Timeline& timeline, GameConsole& gameConsole, Deliver deliver);
    HostConsole(const HostConsole&) = delete;
    HostConsole& operator=(const HostConsole&) = delete;
    ~HostConsole();

    // The host's own words, beside what plugins register.
    static constexpr std::string_view kQueue = "queue";
    static constexpr std::string_view kUnrealCommand = "unreal_command";

    // A line as typed at the console; a setting's value is read as the settings file reads it.
    void run(std::string_view line);
    // Every word a line may start with: the commands, the variables and the host's own words.
    std::vector<std::string> words() const;

    const ConsoleVariables& variables() const { return variables_; }
    ConsoleVariables& variables() { return variables_; }
    const ConsoleCommands& commands() const { return commands_; }
    ConsoleCommands& commands() { return commands_; }

    // The variable of that name, created with its default, or with its saved value when it is
    // one the store keeps.
    Brenwicke::ConsoleVariable&
    registerVariable(const std::string& name,
                     Brenwicke::ConsoleVariable::Registration registration);
    // Whether a value equal to the one held is kept again: a line the user types is (another
    // program may have saved another value meanwhile); a plugin's own write of the same value
    // is not.
    enum class SameValue { Skipped, Saved };
    // Sets a variable and tells the timeline when its value changed; a kept one is kept.
    void setVariable(Brenwicke::ConsoleVariable& variable, std::string value,
                     SameValue sameValue = SameValue::Skipped);
    // The store the kept variables' values come from and go to, from now on (none: nothing is
    // kept). Not owned: it outlives the console, or is set back to none first.
    void keepSavedValuesIn(SavedValues* store) { store_ = store; }

    // Drops the commands that `owner` registered and the values it bound; the variables stay.
    void dropOwnedBy(const void* owner);

private:
    void say(std::string_view text) { timeline_.record(TimelineKind::Host, text); }

    Timeline& timeline_;
    GameConsole& gameConsole_;
    Deliver deliver_;
    ConsoleVariables variables_;
    ConsoleCommands commands_;
    SavedValues* store_ = nullptr;
};

} // namespace sim
