#include "SettingsText.h"

#include "ConsoleLine.h"

#include <set>

namespace sim {
namespace {

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// Control characters other than tab have no place in a text file of settings.
bool isJunk(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";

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

// A blank line or a comment: kept as it is, never damage.
bool isCommentOrBlank(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

SettingsText::SettingsText(DecodedText decoded) : encoding_(decoded.encoding) {
    std::string_view text = decoded.utf8;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string_view lineEnd = end == std::string_view::npos ? std::string_view() : kLf;
        if (!lineEnd.empty() && line.ends_with('\r')) {
            line.remove_suffix(1);
            lineEnd = kCrLf;
        }
        if (++number == 1 && !lineEnd.empty()) {
            lineEnd_ = lineEnd;
        }
        if (isCommentOrBlank(line)) {
            lines_.push_back({std::string(line), std::nullopt, lineEnd, number});
            continue;
        }
        std::string error;
        if (auto entry = readLine(line, error)) {
            lines_.push_back({std::string(line), std::move(entry), lineEnd, number});
        } else {
            damage_.push_back({number, std::move(error)});
        }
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
        if (line.setting && seen.insert(line.setting->first).second) {
            names.emplace_back(line.setting->first, line.number);
        }
    }
    return names;
}

void SettingsText::set(const std::string& name, const std::string& value) {
    bool found = false;
    for (auto& line : lines_) {
        if (line.setting && line.setting->first == name) {
            line = {writeLine(name, value, isUtf16(encoding_)), std::make_pair(name, value),
                    lineEnd_};
            found = true;
        }
    }
    if (!found) {
        lines_.push_back(
            {writeLine(name, value, isUtf16(encoding_)), std::make_pair(name, value), lineEnd_});
    }
}

std::string SettingsText::text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line.text;
        text += line.end.empty() ? lineEnd_ : line.end;
    }
    return encodeText(text, encoding_);
}

std::optional<std::pair<std::string, std::string>> SettingsText::readLine(std::string_view line,
                                                                          std::string& error) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    std::size_t i = 0;
    while (i < line.size() && isNameCharacter(line[i])) {
        ++i;
    }
    std::string name(line.substr(0, i));
    if (name.empty()) {
        error = "a line must start with a variable's name";
        return std::nullopt;
    }
    if (line.substr(i, 2) != " \"") {
        error = "the name must be followed by one space and a value in double quotes";
        if (line.substr(i, 1) == " " && line.size() > i + 1) { // as the console takes it
            error += ", as in " + writeLine(name, unquoteValue(line.substr(i + 1)));
        }
        return std::nullopt;
    }
    std::string value;
    for (i += 2; i < line.size(); ++i) {
        const char c = line[i];
        if (isJunk(c)) {
            error = "a control character in the value";
            return std::nullopt;
        }
        if (c == '"') {
            if (i + 1 != line.size()) {
                error = "something after the closing quote";
                return std::nullopt;
            }
            return std::make_pair(std::move(name), std::move(value));
        }
        if (c == '\\' && line.substr(i + 1, 1) == "x") {
            const int high = i + 2 < line.size() ? hexDigit(line[i + 2]) : -1;
            const int low = i + 3 < line.size() ? hexDigit(line[i + 3]) : -1;
            if (high < 0 || low < 0) {
                error = "\\x must be followed by two hex digits";
                return std::nullopt;
            }
            value += static_cast<char>(high * 16 + low);
            i += 3;
            continue;
        }
        if (c == '\\') {
            if (i + 1 == line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                error = "a backslash must escape a quote, a backslash or a byte (\\xHH)";
                return std::nullopt;
            }
            ++i;
        }
        value += line[i];
    }
    error = "the value's closing quote is missing";
    return std::nullopt;
}

std::string SettingsText::writeLine(const std::string& name, const std::string& value,
                                    bool charactersOnly) {
    std::string line = name + " \"";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (charactersOnly && static_cast<unsigned char>(c) >= 0x80) {
            if (const auto length = utf8CharacterLength(value, i); length > 0) {
                line += value.substr(i, length);
                i += length - 1;
                continue;
            }
        }
        if (isJunk(c) || c == '\0' || (charactersOnly && static_cast<unsigned char>(c) >= 0x80)) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            line += "\\x";
            line += kHex[byte / 16];
            line += kHex[byte % 16];
            continue;
        }
        if (c == '"' || c == '\\') {
            line += '\\';
        }
        line += c;
    }
    return line + "\"";
}

} // namespace sim
