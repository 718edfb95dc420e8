// A window of text to read and copy, for a program with no console: the text in a read-only box
// in a fixed-width font, as wide as its longest line and as tall as its lines, within the
// screen's work area (scrolled, with a scroll bar, along a side where it is larger), and a Close
// button.
#include "TextWindowWindows.h"

#include <windows.h>

#include <algorithm>

namespace workbench {
namespace {

constexpr int kTextId = 100;
constexpr const wchar_t* kClassName = L"QuillmereTextWindow";

struct TextWindow {
    HWND text = nullptr;
    HWND close = nullptr;
    HFONT font = nullptr;
    int margin = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
};

void layOut(HWND window, const TextWindow& parts) {
    RECT client;
    GetClientRect(window, &client);
    const int bottom = client.bottom - parts.buttonHeight - 2 * parts.margin;
    MoveWindow(parts.text, parts.margin, parts.margin, client.right - 2 * parts.margin,
               bottom - parts.margin, TRUE);
    MoveWindow(parts.close, client.right - parts.margin - parts.buttonWidth, bottom + parts.margin,
               parts.buttonWidth, parts.buttonHeight, TRUE);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* parts = reinterpret_cast<TextWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_SIZE:
        if (parts != nullptr) {
            layOut(window, *parts);
        }
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The edit box's line ends are CR LF.
std::wstring withLineEnds(const std::wstring& text) {
    std::wstring ended;
    for (const wchar_t c : text) {
        if (c == L'\n') {
            ended += L'\r';
        }
        ended += c;
    }
    return ended;
}

// The size the text takes in the font, in pixels: its lines (a last line end starts none), with
// two characters' room to spare across for the box's own margins.
SIZE extentOf(const std::wstring& text, HFONT font) {
    HDC context = GetDC(nullptr);
    const HGDIOBJ was = SelectObject(context, font);
    TEXTMETRICW metrics;
    GetTextMetricsW(context, &metrics);
    SIZE extent{0, 0};
    std::size_t start = 0;
    do {
        const auto end = std::min(text.find(L'\n', start), text.size());
        SIZE line{0, 0};
        GetTextExtentPoint32W(context, text.data() + start, static_cast<int>(end - start), &line);
        extent.cx = std::max(extent.cx, line.cx + 2 * metrics.tmAveCharWidth);
        extent.cy += metrics.tmHeight;
        start = end + 1;
    } while (start < text.size());
    SelectObject(context, was);
    ReleaseDC(nullptr, context);
    return extent;
}

} // namespace

void showTextWindow(const std::wstring& title, const std::wstring& text) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    TextWindow parts;
    parts.font = CreateFontW(-MulDiv(10, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN, L"Consolas");
    parts.margin = MulDiv(8, dpi, 96);
    parts.buttonWidth = MulDiv(88, dpi, 96);
    parts.buttonHeight = MulDiv(26, dpi, 96);

    // As large as the text, within the work area, centred in it; a scroll bar only along a side
    // the text does not fit (one line of the version needs none).
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int widest = (work.right - work.left) * 9 / 10;
    const int tallest = (work.bottom - work.top) * 9 / 10;
    const SIZE extent = extentOf(text, parts.font);
    RECT frame{0, 0, extent.cx + 2 * parts.margin + MulDiv(12, dpi, 96),
               extent.cy + parts.buttonHeight + 4 * parts.margin + MulDiv(12, dpi, 96)};
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const bool scrollsDown = frame.bottom - frame.top > tallest;
    const bool scrollsAcross =
        frame.right - frame.left + (scrollsDown ? GetSystemMetrics(SM_CXVSCROLL) : 0) > widest;
    frame.right += scrollsDown ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    frame.bottom += scrollsAcross ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    const int width = std::min<int>(frame.right - frame.left, widest);
    const int height = std::min<int>(frame.bottom - frame.top, tallest);
    HWND window = CreateWindowExW(0, kClassName, title.c_str(), kStyle,
                                  work.left + (work.right - work.left - width) / 2,
                                  work.top + (work.bottom - work.top - height) / 2, width, height,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
        DeleteObject(parts.font);
        return;
    }
    parts.text = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", withLineEnds(text).c_str(),
        WS_CHILD | WS_VISIBLE | (scrollsDown ? WS_VSCROLL : 0) | (scrollsAcross ? WS_HSCROLL : 0) |
            WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
        0, 0, 0, 0, window, reinterpret_cast<HMENU>(kTextId), instance, nullptr);
    parts.close = CreateWindowExW(0, L"BUTTON", L"Close",
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
                                  window, reinterpret_cast<HMENU>(IDOK), instance, nullptr);
    for (HWND part : {parts.text, parts.close}) {
        SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(parts.font), TRUE);
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&parts));
    layOut(window, parts);
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    SetFocus(parts.close); // Enter or Escape closes; the text is selected with the pointer

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(parts.font);
}

} // namespace workbench
