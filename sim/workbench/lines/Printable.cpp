#include "Printable.h"

namespace workbench {
namespace {

// The length of the valid UTF-8 sequence of two to four bytes at the start of `text`, or 0.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
        high = lead == 0xed ? 0x9f : 0xbf; // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

// The character a valid sequence of two or three bytes stands for.
char32_t codePointOf(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(sequence[i]) & 0xff; };
    return sequence.size() == 2
               ? ((byte(0) & 0x1f) << 6) | (byte(1) & 0x3f)
               : ((byte(0) & 0x0f) << 12) | ((byte(1) & 0x3f) << 6) | (byte(2) & 0x3f);
}

// The characters a terminal may take as commands, or that turn the text that follows around:
// the C1 controls, and the bidirectional embeddings, overrides and isolates.
bool isCommandCharacter(std::string_view sequence) {
    if (sequence.size() < 2 || sequence.size() > 3) {
        return false;
    }
    const char32_t character = codePointOf(sequence);
    return (character >= 0x80 && character <= 0x9f) ||
           (character >= 0x202a && character <= 0x202e) ||
           (character >= 0x2066 && character <= 0x2069);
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
        std::size_t length = 1;
        if (byte >= 0x80) {
            length = utf8SequenceLength(text);
        }
        const auto sequence = text.substr(0, length);
        if (length > 1 && isCommandCharacter(sequence)) {
            shown += "\\u{";
            appendHex(shown, codePointOf(sequence));
            shown += '}';
        } else if (length > 0 && (byte >= 0x20 || byte == '\t') && byte != 0x7f) {
            shown.append(sequence);
        } else {
            length = 1;
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        }
        text.remove_prefix(length);
    }
    return shown;
}

} // namespace workbench
