#include "TerminalWidth.h"

#include "ProgramText.h"

namespace workbench {

// The console moves to the next row by itself once a row is full, so a line as wide as the
// console and its line end would leave an empty row: lines are kept a column narrower.
std::optional<int> terminalColumns() {
    const auto columns = Utf8Console::outputColumns();
    return columns && *columns > 1 ? std::optional(*columns - 1) : columns;
}

} // namespace workbench
