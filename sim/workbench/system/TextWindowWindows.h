#pragma once

#include <string>

namespace workbench {

// Shows text to read and copy in a window of its own, titled `title`, and returns once the
// person closes it (Close, Enter or Escape).
void showTextWindow(const std::wstring& title, const std::wstring& text);

} // namespace workbench
