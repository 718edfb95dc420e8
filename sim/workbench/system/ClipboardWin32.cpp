#include "ClipboardWin32.h"

#include "WideTextWindows.h"

#include <imgui.h>

#include <cstring>
#include <string>

namespace workbench {
namespace {

// The clipboard while this program holds it open. Another program may hold it: tried once,
// never waited for, as a window never stops drawing to wait.
class OpenClipboardHeld {
public:
    explicit OpenClipboardHeld(HWND owner) : open_(OpenClipboard(owner) != 0) {}
    ~OpenClipboardHeld() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenClipboardHeld(const OpenClipboardHeld&) = delete;
    OpenClipboardHeld& operator=(const OpenClipboardHeld&) = delete;
    bool open() const { return open_; }

private:
    bool open_;
};

// Dear ImGui keeps the text only until it asks again.
std::string pasted;

const char* clipboardText(void* owner) {
    pasted.clear();
    const OpenClipboardHeld clipboard(static_cast<HWND>(owner));
    if (!clipboard.open()) {
        return pasted.c_str();
    }
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* wide = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (wide) {
        // Bounded by the block, in case another program left no terminating NUL.
        const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
        std::size_t length = 0;
        while (length < most && wide[length] != L'\0') {
            ++length;
        }
        pasted = utf8Of(std::wstring_view(wide, length));
        GlobalUnlock(data);
    }
    return pasted.c_str();
}

void setClipboardText(void* owner, const char* utf8) {
    const std::wstring wide = wideOf(utf8);
    const OpenClipboardHeld clipboard(static_cast<HWND>(owner));
    if (!clipboard.open() || !EmptyClipboard()) {
        return;
    }
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* at = block ? GlobalLock(block) : nullptr;
    if (!at) {
        if (block) {
            GlobalFree(block);
        }
        return;
    }
    std::memcpy(at, wide.c_str(), bytes);
    GlobalUnlock(block);
    if (!SetClipboardData(CF_UNICODETEXT, block)) {
        GlobalFree(block); // still ours: the clipboard took it only on success
    }
}

} // namespace

void useSystemClipboard(HWND window) {
    ImGuiIO& io = ImGui::GetIO();
    io.ClipboardUserData = window;
    io.GetClipboardTextFn = clipboardText;
    io.SetClipboardTextFn = setClipboardText;
}

} // namespace workbench
