#include "ConsoleVariable.h"

#include <charconv>
#include <cmath>

using Brenwicke::ConsoleVariable;

bool ConsoleVariable::assign(std::string newValue) {
    const bool changed = newValue != value;
    value = std::move(newValue);
    writeBindings();
    return changed;
}

void ConsoleVariable::writeBindings() const {
    const bool asBool = boolValue();
    for (const auto& binding : boolBindings) {
        *binding.value = asBool;
    }
    for (const auto& binding : textBindings) {
        *binding.value = value;
    }
}

void ConsoleVariable::dropBindingsOf(const void* owner) {
    const auto ownedBy = [owner](const auto& binding) { return binding.owner == owner; };
    std::erase_if(boolBindings, ownedBy);
    std::erase_if(textBindings, ownedBy);
}

bool ConsoleVariable::readsAsTrue(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return false;
    }
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    // A leading plus is a sign like the minus; from_chars takes only the minus.
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) {
        text.remove_prefix(1);
    }
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data(), end, number, std::chars_format::general);
    return error == std::errc{} && stop == end && std::isfinite(number) && number != 0.0;
}
