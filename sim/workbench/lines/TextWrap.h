#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// The text cut into lines of at most `width` columns at blanks, as a terminal should show it; a
// word longer than a line keeps a line of its own. UTF-8 letters count one column each.
std::vector<std::string> wrapWords(std::string_view text, int width);

// Help text laid out a line an option, "  --name VALUE   what it does", each line wider than
// `width` wrapped at blanks: its further lines begin under the start of what it says, after the
// name's column (or under the line's own start, for a paragraph); where that column leaves too
// little room, what it says goes under the name.
std::string wrapHangingLines(std::string_view text, int width);

} // namespace workbench
