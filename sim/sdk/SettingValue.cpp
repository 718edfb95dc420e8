/*
 * Turns the text after a setting's name into a value, and a value back into text. A line is cut at
 * its first blank into name and rest, and the rest is read either as a quoted value with escapes
 * or as a bare one that ends at a note. Failures are returned as a reason in `why` with no value,
 * not thrown. Quoting is the inverse of reading, so a change to the escapes on one side needs the
 * same change on the other.
 */
#include "SettingValue.h"

#include "TextEncoding.h"

#include <algorithm>

namespace sim {
namespace {

constexpr std::string_view kBlanks = " \t";

// Control characters other than tab have no place in a value as it is typed.
bool isControl(char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the `< 0x20` test
    // as a control character; the cast prevents that.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool startsNote(std::string_view text) {
    return text.starts_with('#') || text.starts_with("//");
}

// Where a note begins in an unquoted value: at the blanks before the first `#` or `//` that
// follows a blank.
std::size_t noteStart(std::string_view text) {
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (kBlanks.find(text[at - 1]) != std::string_view::npos && startsNote(text.substr(at))) {
            const auto valueEnd = text.find_last_not_of(kBlanks, at - 1);
            return valueEnd == std::string_view::npos ? 0 : valueEnd + 1;
        }
    }
    return std::string_view::npos;
}

// The quoted value from just after its opening quote.
SettingValue readQuoted(std::string_view rest) {
    SettingValue read;
    std::string value;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            const auto after = rest.substr(i + 1);
            // No blank is required here, unlike after an unquoted value: `"1"#x` is read as 1 with
            // the note `#x`.
            if (!trimmed(after).empty() && !startsNote(trimmed(after))) {
                read.why = "something follows the value's closing quote (a note begins with # "
                           "or //)";
                return read;
            }
            read.value = std::move(value);
            read.note = trimmed(after).empty() ? std::string() : std::string(after);
            return read;
        }
        // Both characters are consumed together, so in `\\x41` the second backslash cannot start a
        // hex escape and the value is `\x41` as text.
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            value += rest[++i];
            continue;
        }
        // Both digits must be there, or the backslash stays an ordinary character. `\x1B` gives 1
        // * 16 + 11 = 27.
        if (c == '\\' && i + 3 < rest.size() && rest[i + 1] == 'x' && hexDigit(rest[i + 2]) >= 0 &&
            hexDigit(rest[i + 3]) >= 0) {
            value += static_cast<char>(hexDigit(rest[i + 2]) * 16 + hexDigit(rest[i + 3]));
            i += 3;
            continue;
        }
        value += c;
    }
    read.why = "the value's closing quote is missing";
    return read;
}

} // namespace

bool holdsControlCharacter(std::string_view text) {
    for (const char c : text) {
        if (isControl(c)) {
            return true;
        }
    }
    return false;
}

SettingValue readSettingValue(std::string_view text) {
    // Blanks after the value, up to a note, belong to the note, so that it is kept as written.
    const auto start = text.find_first_not_of(kBlanks);
    // Distinct from `""`, which is a value, the empty one.
    if (start == std::string_view::npos) {
        return {std::nullopt, {}, "no value"};
    }
    text.remove_prefix(start);
    // The test covers quotes and note as well, so a raw control character is refused anywhere
    // after the name; inside quotes only its escaped form gets through.
    if (holdsControlCharacter(text)) {
        return {std::nullopt,
                {},
                "a control character in the value (write it as \\x and two hex digits inside "
                "double quotes)"};
    }
    if (text.starts_with('"')) {
        return readQuoted(text.substr(1));
    }
    const auto note = noteStart(text);
    if (note == std::string_view::npos) {
        // Without a note, trailing blanks are dropped and not reported in `note`.
        return {std::string(trimmed(text)), {}, {}};
    }
    return {std::string(text.substr(0, note)), std::string(text.substr(note)), {}};
}

SettingLine readSettingLine(std::string_view line) {
    line = trimmed(line);
    const auto nameEnd = std::min(line.find_first_of(kBlanks), line.size());
    const std::string_view name = line.substr(0, nameEnd);
    const std::string_view rest = trimmed(line.substr(nameEnd));
    const auto asIn = [](std::string_view meant, std::string_view value) {
        return ", as in " + std::string(meant) + " " + quoteSettingValue(value);
    };
    // name=value and name = value: the value the person meant is the one after the sign.
    if (const auto sign = name.find('='); sign != std::string_view::npos || rest.starts_with('=')) {
        // Only the name and the start of the rest are tested, so `path a=b` is an ordinary
        // setting, while a value that begins with `=` has to be quoted. `fov=90` has its sign
        // inside the name, and `fov = 90` at the start of the rest; both are answered with `fov
        // "90"`.
        const auto value = sign != std::string_view::npos ? line.substr(sign + 1) : rest.substr(1);
        if (const auto meant = name.substr(0, sign); !meant.empty()) {
            return {std::string(meant),
                    std::nullopt,
                    {},
                    "a setting is its name, a blank and its value" +
                        asIn(meant, readSettingValue(value).value.value_or(""))};
        }
    }
    if (rest.empty()) {
        return {std::string(name),
                std::nullopt,
                {},
                "the name " + std::string(name) + " has no value" + asIn(name, "VALUE")};
    }
    // Comments are not recognised here: a line starting with `#` would be read as a setting, so
    // callers sort those out first.
    auto read = readSettingValue(rest);
    return {std::string(name), std::move(read.value), std::move(read.note), std::move(read.why)};
}

std::string quoteSettingValue(std::string_view value, bool charactersOnly) {
    std::string quoted = "\"";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (charactersOnly && static_cast<unsigned char>(c) >= 0x80) {
            // A whole UTF-8 character is copied as it is, and the index moves to its last byte
            // because the loop adds one more. A byte that belongs to no character falls through to
            // the hex form: 0xE9 becomes `\xE9`, from 14 and 9.
            if (const auto length = utf8CharacterLength(value, i); length > 0) {
                quoted += value.substr(i, length);
                i += length - 1;
                continue;
            }
        }
        if (isControl(c) || c == '\0' ||
            (charactersOnly && static_cast<unsigned char>(c) >= 0x80)) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            quoted += "\\x";
            quoted += kHex[byte / 16];
            quoted += kHex[byte % 16];
            continue;
        }
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace sim
