#include "Printable.h"

#include "sdk/TextEncoding.h"

namespace sim {
namespace {

// The characters a terminal may take as commands, or that turn the text that follows around:
// the C1 controls, and the bidirectional embeddings, overrides and isolates; and the two that
// are no characters at all, which XML cannot hold.
bool isCommandCharacter(char32_t character) {
    return (character >= 0x80 && character <= 0x9f) ||
           (character >= 0x202a && character <= 0x202e) ||
           (character >= 0x2066 && character <= 0x2069) || character == 0xfffe ||
           character == 0xffff;
}

constexpr char kHex[] = "0123456789abcdef";

void appendHex(std::string& shown, char32_t value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), kHex[value & 0xf]);
        value >>= 4;
    } while (value != 0);
    shown += digits;
}

} // namespace

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        const auto character = sim::firstCharacter(text);
        if (character.valid && isCommandCharacter(character.value)) {
            shown += "\\u{";
            appendHex(shown, character.value);
            shown += '}';
        } else if (character.valid && (byte >= 0x20 || byte == '\t') && byte != 0x7f) {
            shown.append(text.substr(0, character.length));
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        }
        text.remove_prefix(character.length);
    }
    return shown;
}

} // namespace sim
