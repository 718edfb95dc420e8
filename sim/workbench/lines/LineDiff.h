#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace workbench {

// Where two lists of lines differ, as a unified diff's hunks ("@@ -1,4 +1,5 @@", then the lines:
// " " in both, "-" only in `from`, "+" only in `to`), with `context` unchanged lines around each
// change; nothing when they are the same. Within the lines both ends share, the fewest changes
// are shown; a stretch too large to compare in bounded memory shows as all removed, then added.
std::vector<std::string> unifiedDiff(const std::vector<std::string>& from,
                                     const std::vector<std::string>& to, std::size_t context = 3);

// The line of `from`, counted from 1, where the lists first differ: one past its end when `to`
// goes on after it; nothing when they are the same.
std::size_t firstDifference(const std::vector<std::string>& from,
                            const std::vector<std::string>& to);

} // namespace workbench
