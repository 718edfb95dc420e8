#pragma once

#include <optional>

namespace workbench {

// The width of the terminal that standard output shows on, in columns, if it is one: the
// columns a line may take without the terminal moving to the next row by itself.
std::optional<int> terminalColumns();

// The width help is wrapped to: the terminal's, or 80 columns when it goes elsewhere.
inline int helpColumns() {
    constexpr int kColumnsOffTerminal = 80;
    return terminalColumns().value_or(kColumnsOffTerminal);
}

} // namespace workbench
