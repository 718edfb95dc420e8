/*
 * Turns decoded text into a list of lines and back, so that a change to one setting leaves the
 * other lines as they were. The constructor cuts the text with nextLine and reads each line that
 * is neither blank nor a comment with readSetting; the queries and set then work on that list, and
 * text() joins and encodes it. writeLine and readQuoted are a pair: each escape the one writes,
 * the other must read back to the same byte.
 */
#include "SettingsText.h"

#include "ConsoleLine.h"

#include <algorithm>
#include <set>

namespace sim {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kKept = "; the line is kept as it is";

// Control characters other than tab have no place in a value.
bool isJunk(char c) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control character
    // without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

bool hasJunk(std::string_view text) {
    for (const char c : text) {
        if (isJunk(c)) {
            return true;
        }
    }
    return false;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    // Text of blanks alone must return here, as substr throws when it starts at npos. For "  a b "
    // the first is 2 and the last 4, so 3 characters remain.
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
    // Below every digit's value, so callers test for >= 0.
    return -1;
}

// The value inside double quotes, from just after the opening quote to the end of the line: its
// escapes read, and nothing but the line's end after the closing quote. A backslash that starts
// no escape is a backslash, as the console keeps it.
std::optional<std::string> readQuoted(std::string_view rest, std::string& why) {
    std::string value;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        // The first quote not taken by an escape below ends the value. The caller has trimmed the
        // line, so blanks after the quote do not count as something following.
        if (c == '"') {
            if (i + 1 != rest.size()) {
                why = "something follows the value's closing quote";
                return std::nullopt;
            }
            return value;
        }
        // Both characters are consumed at once, so the quote in \" never reaches the test above. A
        // backslash at the very end has no partner and is kept as itself.
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            value += rest[++i];
            continue;
        }
        // Needs all four characters: \x41 gives 4 * 16 + 1 = 65, the letter A, while \x4 before a
        // closing quote is no escape and stays as typed.
        if (c == '\\' && i + 3 < rest.size() && rest[i + 1] == 'x' && hexDigit(rest[i + 2]) >= 0 &&
            hexDigit(rest[i + 3]) >= 0) {
            value += static_cast<char>(hexDigit(rest[i + 2]) * 16 + hexDigit(rest[i + 3]));
            i += 3;
            continue;
        }
        value += c;
    }
    why = "the value's closing quote is missing";
    return std::nullopt;
}

// readSetting fills exactly one of the two.
struct ReadLine {
    std::optional<std::pair<std::string, std::string>> setting;
    std::string why; // where there is none, though the line is no comment
};

// A line without its end, as the console reads a typed setting.
ReadLine readSetting(std::string_view line) {
    line = trimmed(line);
    // With no blank in the line, find_first_of gives npos and min makes the whole line the name,
    // leaving rest empty.
    const auto nameEnd = std::min(line.find_first_of(kBlanks), line.size());
    std::string_view name = line.substr(0, nameEnd);
    std::string_view rest = trimmed(line.substr(nameEnd));
    // name=value and name = value: the value the person meant is the one after the sign.
    if (const auto sign = name.find('='); sign != std::string_view::npos || rest.starts_with('=')) {
        const auto value = sign != std::string_view::npos ? line.substr(sign + 1) : rest.substr(1);
        // Where the sign stands in rest, sign is npos and substr gives the whole name. With
        // nothing before the sign there is no form to suggest, and the line goes on to the checks
        // below.
        if (const auto meant = name.substr(0, sign); !meant.empty()) {
            return {std::nullopt,
                    "a setting is its name, a blank and its value, as in " +
                        SettingsText::writeLine(std::string(meant), unquoteValue(value))};
        }
    }
    if (rest.empty()) {
        return {std::nullopt, "the name " + std::string(name) + " has no value, as in " +
                                  SettingsText::writeLine(std::string(name), "VALUE")};
    }
    // Comes before the quotes are looked at, so a raw control character is refused inside them
    // too; written as \x07 it is four plain characters and passes.
    if (hasJunk(rest)) {
        return {std::nullopt, "a control character in the value (write it as \\x and two hex "
                              "digits inside double quotes)"};
    }
    // Unquoted, the rest of the line is the value as typed: no escapes are read, and quotes
    // further in are part of it.
    if (!rest.starts_with('"')) {
        return {std::make_pair(std::string(name), std::string(rest)), {}};
    }
    ReadLine read;
    if (auto value = readQuoted(rest.substr(1), read.why)) {
        read.setting.emplace(std::string(name), std::move(*value));
    }
    return read;
}

bool isCommentOrBlank(std::string_view line) {
    line = trimmed(line);
    return line.empty() || line.starts_with('#') || line.starts_with("//");
}

// The next line of the text and its end (CRLF, LF, CR, or none at the text's end).
std::pair<std::string_view, std::string_view> nextLine(std::string_view& text) {
    const auto end = text.find_first_of("\r\n");
    const auto line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
        return {line, {}};
    }
    // CRLF is tested first, or "a\r\nb" would gain a blank line between a and b. The views point
    // at literals, not into text, because the lines and lineEnd_ keep them after this call.
    const std::string_view lineEnd = text.substr(end, 2) == "\r\n" ? "\r\n"
                                     : text[end] == '\n'           ? "\n"
                                                                   : "\r";
    text.remove_prefix(end + lineEnd.size());
    return {line, lineEnd};
}

} // namespace

SettingsText::SettingsText(DecodedText decoded) : decoded_(std::move(decoded)) {
    std::string_view text = decoded_.utf8;
    int number = 0;
    // Each call to nextLine shortens text, which ends the loop. Text that ends in a line end gives
    // no extra empty line: "a 1\n" is one line.
    while (!text.empty()) {
        const auto [line, lineEnd] = nextLine(text);
        // Only the first line decides how added lines end; if it has no end, the default stays.
        if (++number == 1 && !lineEnd.empty()) {
            lineEnd_ = lineEnd;
        }
        Line kept{std::string(line), std::nullopt, lineEnd, number};
        if (!isCommentOrBlank(line)) {
            auto read = readSetting(line);
            kept.setting = std::move(read.setting);
            if (!kept.setting) {
                notices_.push_back({number, read.why + std::string(kKept)});
            }
        }
        // Kept even where no setting was read, so that text() can write the line back.
        lines_.push_back(std::move(kept));
    }
    if (!isUtf16(decoded_.encoding)) {
        if (const auto stray = firstStrayByte(decoded_.utf8); stray != std::string::npos) {
            const auto line =
                1 + std::count(decoded_.utf8.begin(),
                               decoded_.utf8.begin() + static_cast<long>(stray), '\n');
            notices_.push_back(
                {static_cast<int>(line),
                 "the file is not UTF-8 (as an editor's \"ANSI\" saves it): its bytes are read "
                 "and kept as they are; save it as UTF-8 for letters beyond ASCII to read as "
                 "written"});
        }
    } else if (!decoded_.strayEnd.empty()) {
        // Numbered 0, as it belongs to no line; text() hands the stray byte back to encodeText.
        notices_.push_back(
            {0, "the file ends in a stray byte, half a UTF-16 character; it is kept"});
    }
}

std::map<std::string, std::string, std::less<>> SettingsText::values() const {
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& line : lines_) {
        if (line.setting) {
            values.insert_or_assign(line.setting->first, line.setting->second);
        }
    }
    return values;
}

std::vector<std::pair<std::string, int>> SettingsText::names() const {
    std::vector<std::pair<std::string, int>> names;
    std::set<std::string_view> seen;
    for (const auto& line : lines_) {
        // insert reports true only the first time a name is seen. The set's views point into
        // lines_, which stays unchanged here.
        if (line.setting && seen.insert(line.setting->first).second) {
            names.emplace_back(line.setting->first, line.number);
        }
    }
    return names;
}

int SettingsText::lineOf(std::string_view name) const {
    int number = 0;
    for (const auto& line : lines_) {
        if (line.setting && line.setting->first == name) {
            number = line.number;
        }
    }
    return number;
}

std::string SettingsText::quoted(const std::string& value) {
    const auto line = writeLine("", value);
    // The empty name leaves a blank in front of the opening quote, which is dropped here.
    return line.substr(1);
}

void SettingsText::set(const std::string& name, const std::string& value) {
    const auto written = writeLine(name, value, isUtf16(decoded_.encoding));
    bool found = false;
    for (auto& line : lines_) {
        if (line.setting && line.setting->first == name) {
            // A line that already has the value keeps its own spelling: "a 1" set to 1 stays, and
            // set to 2 becomes a "2". Every line of the name is changed, so repeated ones agree.
            if (line.setting->second != value) {
                // An indented line stays indented.
                const auto indent = line.text.substr(0, line.text.find_first_not_of(kBlanks));
                line.text = indent + written;
                line.setting->second = value;
            }
            found = true;
        }
    }
    if (!found) {
        lines_.push_back({written, std::make_pair(name, value), lineEnd_});
    }
}

std::string SettingsText::text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text += lines_[i].text;
        // A last line without an end keeps none, unless a line has been added after it.
        const bool last = i + 1 == lines_.size();
        // If "a 1" ended the file without a line end and b is added, a gets lineEnd_ here;
        // otherwise both settings would run together on one line.
        text += lines_[i].end.empty() && !last ? lineEnd_ : lines_[i].end;
    }
    return encodeText(text, decoded_.encoding, decoded_.strayEnd);
}

std::string SettingsText::writeLine(const std::string& name, const std::string& value,
                                    bool charactersOnly) {
    std::string line = name + " \"";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (charactersOnly && static_cast<unsigned char>(c) >= 0x80) {
            if (const auto length = utf8CharacterLength(value, i); length > 0) {
                line += value.substr(i, length);
                // One less than the length, since the loop's own step adds the last.
                i += length - 1;
                continue;
            }
        }
        // A line feed becomes \x0A, so a value can never split its line. With charactersOnly, a
        // lone byte 0xE9 becomes \xE9: 233 / 16 is 14, E, and the remainder is 9.
        if (isJunk(c) || c == '\0' || (charactersOnly && static_cast<unsigned char>(c) >= 0x80)) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            line += "\\x";
            line += kHex[byte / 16];
            line += kHex[byte % 16];
            continue;
        }
        // Without the added backslash, a quote would end the value early, and the text \x41 in a
        // value would read back as A.
        if (c == '"' || c == '\\') {
            line += '\\';
        }
        line += c;
    }
    return line + "\"";
}

} // namespace sim
