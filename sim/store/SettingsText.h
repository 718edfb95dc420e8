#pragma once

#include "sdk/TextEncoding.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// The text of a settings file, line by line, read as the host console reads a typed setting: a
// variable's name, blanks (spaces or tabs), and its value as SettingValue.h reads it, a note
// after it allowed; blanks around the line are passed over. Lines whose first non-blank
// characters are `#` or `//` are comments.
//
// Nothing a person wrote is lost: every line the program does not change is written back byte
// for byte, whatever its form, comments, blank lines and lines it cannot read included (those
// are noticed, with a hint). A changed or added line is written `name "value"`, and a changed one
// keeps its note. The file's encoding is kept, and so are its line ends (CR, LF or CRLF, line by
// line): an added line ends as the file's first line does.
class SettingsText {
public:
    // What a person should hear of a line: its number (counted from 1; 0 for the whole file)
    // and what is wrong, with what becomes of it.
    struct Notice {
        int line;
        std::string text;
    };

    explicit SettingsText(DecodedText text);

    // The values, the last line of a name winning.
    std::map<std::string, std::string, std::less<>> values() const;
    // Each name and the first line that sets it, counted from 1, in the order of the file.
    std::vector<std::pair<std::string, int>> names() const;
    // The line that sets the name's value (the last of them), counted from 1; 0 if none does.
    int lineOf(std::string_view name) const;
    // Lines that set nothing though they are no comment, and a text that is not UTF-8.
    const std::vector<Notice>& notices() const { return notices_; }

    // Gives every line of the name the value; where none sets it, the first line that names it
    // but could not be read is replaced, or else a line is added at the end.
    void set(const std::string& name, const std::string& value);
    // The file's bytes, in its encoding, every line in its order.
    std::string text() const;

    // A setting as the program writes it. A byte of the value that is not part of a UTF-8
    // character is escaped too where the file is to hold only characters (UTF-16), so that it
    // reads back the same.
    static std::string writeLine(const std::string& name, const std::string& value,
                                 bool charactersOnly = false);

private:
    struct Line {
        std::string text;                                           // without its end
        std::optional<std::pair<std::string, std::string>> setting; // its name and value
        std::string note;       // after the value, kept when the value changes
        std::string unreadName; // the setting a line names that could not be read
        std::string_view end;
        int number = 0; // in the file as read; 0 for a line added since
    };

    DecodedText decoded_;
    std::string_view lineEnd_ = "\n";
    std::vector<Line> lines_;
    std::vector<Notice> notices_;
};

} // namespace sim
