#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace workbench {

// The text cut into lines of at most `width` columns at blanks, as a terminal should show it; a
// word longer than a line keeps a line of its own. UTF-8 letters count one column each.
std::vector<std::string> wrapWords(std::string_view text, int width);

} // namespace workbench
