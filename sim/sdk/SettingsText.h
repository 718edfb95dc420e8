#pragma once

#include "TextEncoding.h"

#include "pluginsdk/ApiExport.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// The text of a settings file, line by line: one variable a line, the name, one space and the
// value in double quotes (a quote or backslash in the value escaped with a backslash, and a
// control character other than tab written as \x and two hex digits). Lines whose first
// non-blank character is `#` are comments; they and blank lines stay where they are through
// every change. A line that is none of these is damage: it is reported and left out. The file's
// encoding (UTF-8 with or without a byte-order mark, or UTF-16) is kept, and so are its line
// ends: a line added or changed ends as the file's first line does.
class BRENWICKE_SDK_API SettingsText {
public:
    struct Damage {
        int line; // counted from 1
        std::string why;
    };

    explicit SettingsText(DecodedText text);

    // The values, the last line of a name winning.
    std::map<std::string, std::string, std::less<>> values() const;
    // Each name and the first line that sets it, counted from 1, in the order of the file.
    std::vector<std::pair<std::string, int>> names() const;
    const std::vector<Damage>& damage() const { return damage_; }

    // Gives every line of the name the value, or adds a line at the end.
    void set(const std::string& name, const std::string& value);
    // The file's bytes, in its encoding: its settings, comments and blank lines in their order;
    // no damaged line.
    std::string text() const;

    // One line of the file: the name and value, or nothing with `error` saying why.
    static std::optional<std::pair<std::string, std::string>> readLine(std::string_view line,
                                                                       std::string& error);
    // A byte of the value that is not part of a UTF-8 character is escaped too where the file
    // is to hold only characters (UTF-16), so that it reads back the same.
    static std::string writeLine(const std::string& name, const std::string& value,
                                 bool charactersOnly = false);

private:
    struct Line {
        std::string text;                                           // without its end
        std::optional<std::pair<std::string, std::string>> setting; // its name and value
        std::string_view end;
        int number = 0; // in the file as read; 0 for a line added since
    };

    TextEncoding encoding_ = TextEncoding::Utf8;
    std::string_view lineEnd_ = "\n";
    std::vector<Line> lines_;
    std::vector<Damage> damage_;
};

} // namespace sim
