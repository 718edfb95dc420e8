/*
 * Asks the terminal on standard output for its width; a pipe, a failed request or zero columns
 * gives nothing.
 */
#include "TerminalWidth.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace workbench {

std::optional<int> terminalColumns() {
    winsize size{};
    if (isatty(STDOUT_FILENO) == 0 || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 ||
        size.ws_col == 0) {
        return std::nullopt;
    }
    return size.ws_col;
}

} // namespace workbench
