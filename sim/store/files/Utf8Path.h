#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Names are UTF-8 text everywhere in the program. A path made from a plain std::string takes it
// in the system's narrow code page, which on Windows is not UTF-8 and maps "Ω" to "O": every
// path made from text, and every path shown as text, goes through these two.
namespace sim::files {

inline std::filesystem::path pathOf(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string textOf(const std::filesystem::path& path) {
    const auto utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

} // namespace sim::files
