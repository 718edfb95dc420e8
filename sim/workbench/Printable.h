#pragma once

#include <string>
#include <string_view>

namespace workbench {

// The text as it may go to a terminal: valid UTF-8 and tabs as they are, every other control
// character or stray byte as \xHH, so that a file of junk cannot drive the terminal.
std::string printable(std::string_view text);

} // namespace workbench
