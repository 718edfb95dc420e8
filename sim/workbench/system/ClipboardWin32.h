#pragma once

#include <windows.h>

namespace workbench {

// Dear ImGui's Copy, Ctrl+C and Ctrl+V go through Windows' clipboard, owned by `window`, as
// UTF-16 text (CF_UNICODETEXT), which every other program reads and writes. Call after the
// context's backend started.
void useSystemClipboard(HWND window);

} // namespace workbench
