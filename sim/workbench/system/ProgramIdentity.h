#pragma once

#include <string>
#include <string_view>

namespace workbench {

// The program's name: in its usage and version, before every message of its own, and where the
// system shows it (its settings folder, a message box's title).
inline constexpr std::string_view kProgramName = "quillmere-host";
// The window's title, after the name of the file it shows ("good.scenario - Quillmere
// workbench"), by which the program also finds its other windows.
inline constexpr std::string_view kWindowTitle = "Quillmere workbench";
inline constexpr std::string_view kTitleSeparator = " - ";

inline std::string windowTitleShowing(const std::string& shown) {
    return shown.empty() ? std::string(kWindowTitle)
                         : shown + std::string(kTitleSeparator) + std::string(kWindowTitle);
}

inline bool isWindowTitle(std::string_view title) {
    return title == kWindowTitle ||
           (title.ends_with(kWindowTitle) &&
            title.substr(0, title.size() - kWindowTitle.size()).ends_with(kTitleSeparator));
}

} // namespace workbench
