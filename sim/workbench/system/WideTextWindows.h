#pragma once

#include <string>
#include <string_view>

namespace workbench {

// UTF-16 and UTF-8, each to the other; what is not text in one becomes U+FFFD in the other.
std::string utf8Of(std::wstring_view wide);
std::wstring wideOf(std::string_view utf8);

} // namespace workbench
