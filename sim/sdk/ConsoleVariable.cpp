/*
 * Keeps a console variable's text and the plugin variables bound to it in step, and explains
 * values the plugin would read otherwise than they look. A new text is stored first and then
 * copied out to the bindings. readsAsNumber settles what counts as a number, and both readsAsTrue
 * and misreadOf build on it.
 */
#include "ConsoleVariable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

using Brenwicke::ConsoleVariable;

// The comparison must precede the move, which gives newValue's text away. Bindings are written
// even when the text is unchanged, so a bound variable altered elsewhere is set back.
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

std::optional<double> ConsoleVariable::readsAsNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    // A leading plus is a sign like the minus; from_chars takes only the minus.
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) {
        // "+5" is read as 5, while "+-5" keeps its plus and is refused by from_chars.
        text.remove_prefix(1);
    }
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data(), end, number, std::chars_format::general);
    // The whole text must be used up, so "5 maps" is no number, and neither are "inf" and "nan".
    if (error != std::errc{} || stop != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

bool ConsoleVariable::readsAsTrue(std::string_view text) {
    const auto number = readsAsNumber(text);
    return number && *number != 0.0;
}

namespace {

std::string numberText(float number) {
    auto text = std::to_string(number);
    // to_string writes six decimals: 0.5 goes from "0.500000" to "0.5", and 10 from "10.000000" to
    // "10." and then "10".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

// Words that say off, and read as off: written as meant.
bool saysOff(std::string_view text) {
    std::string lower;
    for (const char c : text) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower == "off" || lower == "no" || lower == "false";
}

} // namespace

// Returns the end of a sentence about the value, or nothing where it reads as meant. Both limits
// are themselves allowed.
std::optional<std::string> ConsoleVariable::misreadOf(std::string_view text) const {
    const auto number = readsAsNumber(text);
    if (!boolBindings.empty() && !number && !saysOff(text)) {
        // A note written against the value ("0#off") is part of the value: a blank begins a note.
        const auto note = std::min(text.find('#'), text.find("//"));
        // npos is the largest value, so the minimum is the earlier mark found. For "0#off" it is
        // 1, and "0" before it reads as a number.
        if (note != std::string_view::npos && note > 0 && readsAsNumber(text.substr(0, note))) {
            return "reads as 0 (off): a note after the value needs a blank before it, as in " +
                   name + " " + std::string(text.substr(0, note)) + " " +
                   std::string(text.substr(note));
        }
        return "reads as 0 (off): the plugin reads a number here, 1 for on and 0 for off, as in " +
               name + " \"1\"";
    }
    const bool ranged = registration.hasMin || registration.hasMax;
    if (ranged && !number) {
        return "is not a number, which the plugin reads here";
    }
    if (number && registration.hasMin && *number < registration.min) {
        return "is less than the least the plugin takes, " + numberText(registration.min);
    }
    if (number && registration.hasMax && *number > registration.max) {
        return "is more than the most the plugin takes, " + numberText(registration.max);
    }
    return std::nullopt;
}
