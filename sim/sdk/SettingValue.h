#pragma once

#include "pluginsdk/ApiExport.h"

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// How a setting's value is written after its name, read alike in the settings file and at the
// console, so that a line means one thing wherever it is typed.
//
// Unquoted, the value runs to the end of the line, blanks around it passed over, or to a note: a
// blank and then `#` or `//` begin one (`queueEnabled 1  # keep queueing`). In double quotes a
// value may hold escapes: a quote or backslash after a backslash, and any byte as \x and two hex
// digits (what the program writes for a control character); a backslash that starts no escape is
// a backslash. After the closing quote only blanks and a note may follow.
struct BRENWICKE_SDK_API SettingValue {
    std::optional<std::string> value; // nothing where the text cannot be read as one
    // The note after the value from the blanks before it, byte for byte; empty if none.
    std::string note;
    // Why there is no value, where there is none.
    std::string why;
};

// The value in `text`, the part of a line after the setting's name.
BRENWICKE_SDK_API SettingValue readSettingValue(std::string_view text);

// A setting's line: its name, and its value as readSettingValue reads the rest.
struct BRENWICKE_SDK_API SettingLine {
    std::string name; // the setting the line names, also where its value cannot be read
    std::optional<std::string> value;
    std::string note;
    std::string why; // why there is no value, with the form that gives one
};
// The line, blanks around it passed over. `name=value` and `name = value` set nothing, and are
// answered with the form that does.
BRENWICKE_SDK_API SettingLine readSettingLine(std::string_view line);

// The value in double quotes, escaped so that readSettingValue gives it back: a quote and a
// backslash after a backslash, control characters as \x and two hex digits, and, where the file
// is to hold only characters (UTF-16), each byte that is not part of a UTF-8 character too.
BRENWICKE_SDK_API std::string quoteSettingValue(std::string_view value,
                                                bool charactersOnly = false);

// Whether a control character is in the text: such a value is written only in quotes, escaped.
BRENWICKE_SDK_API bool holdsControlCharacter(std::string_view text);

} // namespace sim
