#pragma once

#include "host/Scenario.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// How help is laid out: wrapped at blanks to a terminal's `columns` when given, unwrapped
// otherwise; or, as a `table`, a row a form with its usage and its meaning split by a tab, for
// the window to draw in two columns.
struct HelpLayout {
    std::optional<int> columns;
    bool table = false;
};

// The scenario language's help, as the shell prints it and the window shows it: for each form
// of the keyword `about` (of every keyword when it is empty), the usage in a column of its own
// and the meaning beside it, then the program's own `extra` rows; an introduction before the
// whole list and `closing` after it. Laid out as asked; wrapped, the meaning goes under its
// usage where the two do not fit side by side. Nothing if `about` is no keyword.
std::optional<std::vector<std::string>>
languageHelp(std::string_view about, const std::vector<sim::ScenarioKeyword::Form>& extra,
             std::string_view closing, const HelpLayout& layout);

// Rows of help, a usage and its meaning each, laid out as asked.
std::vector<std::string> helpRows(const std::vector<sim::ScenarioKeyword::Form>& rows,
                                  const HelpLayout& layout);

// A paragraph wrapped to `columns` when given.
std::vector<std::string> paragraph(std::string_view text, const std::optional<int>& columns);

} // namespace workbench
