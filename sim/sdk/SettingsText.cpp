#include "SettingsText.h"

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

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// A blank line or a comment: kept as it is, never damage.
bool isCommentOrBlank(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

SettingsText::SettingsText(std::string_view text) {
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (isCommentOrBlank(line)) {
            lines_.push_back({std::string(line), std::nullopt});
            continue;
        }
        std::string error;
        if (auto entry = readLine(line, error)) {
            lines_.push_back({std::string(line), std::move(entry)});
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

void SettingsText::set(const std::string& name, const std::string& value) {
    bool found = false;
    for (auto& line : lines_) {
        if (line.setting && line.setting->first == name) {
            line = {writeLine(name, value), std::make_pair(name, value)};
            found = true;
        }
    }
    if (!found) {
        lines_.push_back({writeLine(name, value), std::make_pair(name, value)});
    }
}

std::string SettingsText::text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line.text;
        text += '\n';
    }
    return text;
}

std::optional<std::pair<std::string, std::string>> SettingsText::readLine(std::string_view line,
                                                                          std::string& error) {
    line = withoutCarriageReturn(line);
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
        if (c == '\\') {
            if (i + 1 == line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                error = "a backslash must escape a quote or a backslash";
                return std::nullopt;
            }
            ++i;
        }
        value += line[i];
    }
    error = "the value's closing quote is missing";
    return std::nullopt;
}

std::string SettingsText::writeLine(const std::string& name, const std::string& value) {
    std::string line = name + " \"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            line += '\\';
        }
        line += c;
    }
    return line + "\"";
}

} // namespace sim
