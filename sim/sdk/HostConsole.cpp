/*
 * Turns one console line into an effect and keeps console variables in step with the saved-values
 * store. run() takes the first word and tries it as a command, then as a variable, then as one of
 * the host's own words. Typed values pass through setVariable(), which writes bindings, then the
 * timeline, then the store.
 */
#include "HostConsole.h"

#include "ConsoleLine.h"
#include "NearestNames.h"
#include "SettingValue.h"

#include <utility>

namespace sim {

HostConsole::HostConsole(Timeline& timeline, GameConsole& gameConsole, Deliver deliver)
    : timeline_(timeline), gameConsole_(gameConsole), deliver_(std::move(deliver)) {}

HostConsole::~HostConsole() = default;

void HostConsole::run(std::string_view line) {
    const auto [head, rest] = splitHead(line);
    if (head.empty()) {
        return;
    }
    // Commands are looked up first, so a command registered as "queue" hides the host's own word.
    if (const auto* command = commands_.find(head)) {
        // The lambda refers to this copy and to the words, so deliver_ must call it before
        // returning.
        const auto callback = command->callback;
        const auto words = splitWords(line);
        deliver_([&] { callback(words); });
        return;
    }
    if (auto* variable = variables_.find(head)) {
        if (rest.empty()) {
            say(variable->name + " is \"" + variable->value + "\"");
        } else if (auto read = readSettingLine(line); read.value) {
            // What the user sets is saved, also where memory holds that value already.
            setVariable(*variable, std::move(*read.value), SameValue::Saved);
        } else {
            say(variable->name + " is not set: " + read.why);
        }
        return;
    }
    if (head == kQueue) {
        say("matchmaking");
        return;
    }
    if (head == kUnrealCommand) {
        if (rest.empty()) {
            say(std::string(kUnrealCommand) + " needs a line for the game console");
        } else {
            gameConsole_.send(std::string(rest));
        }
        return;
    }
    // For example, "quue" has four letters and may hold one mistake, so "queue" is suggested.
    say("unknown command \"" + std::string(head) + "\"" + didYouMean(head, words()));
}

std::vector<std::string> HostConsole::words() const {
    auto words = commands_.names();
    for (const auto* variable : variables_.inOrder()) {
        words.push_back(variable->name);
    }
    words.emplace_back(kQueue);
    words.emplace_back(kUnrealCommand);
    return words;
}

Brenwicke::ConsoleVariable&
HostConsole::registerVariable(const std::string& name,
                              Brenwicke::ConsoleVariable::Registration registration) {
    const bool isNew = variables_.find(name) == nullptr;
    auto& variable = variables_.registerVariable(name, std::move(registration));
    // A variable registered again keeps its current value; the store is asked only the first time.
    if (isNew && store_ && variable.registration.saveToConfig) {
        if (auto saved = store_->savedValueOf(name)) {
            variable.value = std::move(*saved);
        }
    }
    return variable;
}

void HostConsole::setVariable(Brenwicke::ConsoleVariable& variable, std::string value,
                              SameValue sameValue) {
    // With "1" already held, a typed "1" is saved again without a timeline entry, while the
    // default Skipped stops here.
    if (variable.assign(std::move(value))) {
        timeline_.record(TimelineKind::Cvar, variable.name + " " + variable.value);
    } else if (sameValue == SameValue::Skipped) {
        return;
    }
    if (store_ && variable.registration.saveToConfig) {
        store_->keep(variable.name, variable.value);
    }
}

void HostConsole::dropOwnedBy(const void* owner) {
    commands_.dropOwnedBy(owner);
    for (auto* variable : variables_.inOrder()) {
        variable->dropBindingsOf(owner);
    }
}

} // namespace sim
