#pragma once

#include "pluginsdk/ApiExport.h"

#include <string>
#include <string_view>
#include <vector>

namespace sim {

// How the host reads a console line.

// The words of a line, split at blanks; double quotes group words and are dropped
// (an unclosed quote runs to the end of the line).
BRENWICKE_SDK_API std::vector<std::string> splitWords(std::string_view line);

// The line without leading and trailing blanks (spaces, tabs, carriage returns).
BRENWICKE_SDK_API std::string_view trimBlanks(std::string_view text);

// A value text: trimmed, and without the double quotes if it is wrapped in them, so that
// `trainingMap "Some Map"` and `trainingMap Some Map` set the same text and `""` sets none.
BRENWICKE_SDK_API std::string unquoteValue(std::string_view text);
// The value as a console line writes it, so that unquoteValue gives it back: in quotes where
// it is empty, has blanks at its ends or would lose quotes of its own.
BRENWICKE_SDK_API std::string quoteValue(std::string_view value);

// The first word and the rest of the line after it, both trimmed.
struct BRENWICKE_SDK_API HeadAndRest {
    std::string_view head;
    std::string_view rest;
};
BRENWICKE_SDK_API HeadAndRest splitHead(std::string_view line);

} // namespace sim
