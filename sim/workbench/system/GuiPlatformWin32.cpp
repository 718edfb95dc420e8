// The window on Win32: its messages feed the window's own queue, which hands them to Dear ImGui's
// Win32 backend a frame's share at a time; OpenGL 3 through WGL.
#include "GuiPlatform.h"

#include "ClipboardWin32.h"

#include "InputQueue.h"
#include "ProgramIdentity.h"
#include "QueuedPointer.h"
#include "WideTextWindows.h"
#include "WindowPlacement.h"

#include <windows.h>
#include <windowsx.h>

#include <backends/imgui_impl_win32.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The backend's header leaves its message handler for the program to declare.
extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND window, UINT message,
                                                             WPARAM wParam, LPARAM lParam);

namespace workbench {
namespace {

// The modifier keys, each side apart, as Dear ImGui's Win32 backend keeps them.
constexpr int kModifierKeys[] = {VK_LSHIFT,   VK_RSHIFT, VK_LCONTROL,
                                 VK_RCONTROL, VK_LMENU,  VK_RMENU};

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Which modifier keys were held as the message came, by kModifierKeys: the backend asks
    // the system when it is handed the message, which the queue does later, when a Shift or Ctrl
    // sent with a key may have been let go already.
    unsigned modifiersHeld;
};

// Which modifier keys are held now, as of the message being handled.
unsigned modifiersHeld() {
    unsigned held = 0;
    for (std::size_t i = 0; i < std::size(kModifierKeys); ++i) {
        if ((GetKeyState(kModifierKeys[i]) & 0x8000) != 0) {
            held |= 1u << i;
        }
    }
    return held;
}

// Gives Dear ImGui the modifier keys as they were held with `message`.
void useModifiersOf(const Message& message, ImGuiIO& io) {
    for (std::size_t i = 0; i < std::size(kModifierKeys); ++i) {
        io.KeysDown[kModifierKeys[i]] = (message.modifiersHeld & (1u << i)) != 0;
    }
    io.KeyShift = io.KeysDown[VK_LSHIFT] || io.KeysDown[VK_RSHIFT];
    io.KeyCtrl = io.KeysDown[VK_LCONTROL] || io.KeysDown[VK_RCONTROL];
    io.KeyAlt = io.KeysDown[VK_LMENU] || io.KeysDown[VK_RMENU];
}

// A press or release of a key or a mouse button, which this backend keeps as a state that Dear
// ImGui reads once a frame.
bool changesAState(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_XBUTTONUP:
        return true;
    default:
        return false;
    }
}

// The input that goes to Dear ImGui in its order, a frame's share at a time.
bool isInput(UINT message) {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CHAR:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return true;
    default:
        return changesAState(message);
    }
}

// From WGL's extensions: a context of a given version and profile.
using CreateContextAttribs = HGLRC(WINAPI*)(HDC, HGLRC, const int*);
constexpr int kContextMajorVersion = 0x2091;
constexpr int kContextMinorVersion = 0x2092;
constexpr int kContextProfileMask = 0x9126;
constexpr int kContextCoreProfile = 0x0001;

constexpr wchar_t kWindowClass[] = L"QuillmereWorkbench";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

// The window's outer size for a client area of this size, in pixels at 96 DPI, on a monitor of
// that scale.
SIZE outerSize(SIZE client, float scale) {
    RECT rectangle{0, 0, static_cast<LONG>(static_cast<float>(client.cx) * scale + 0.5f),
                   static_cast<LONG>(static_cast<float>(client.cy) * scale + 0.5f)};
    AdjustWindowRect(&rectangle, kWindowStyle, FALSE);
    return {rectangle.right - rectangle.left, rectangle.bottom - rectangle.top};
}

// The work area (the screen but for the taskbar) of the monitor that the window is on.
RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// The top left corners of the program's other windows on the screen, its own class's.
std::vector<PixelPoint> otherWindowsPlaces(HWND own) {
    struct Search {
        HWND own;
        std::vector<PixelPoint> places;
    } search{own, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& found = *reinterpret_cast<Search*>(data);
            wchar_t name[64];
            RECT frame;
            if (window != found.own && IsWindowVisible(window) &&
                GetClassNameW(window, name, 64) > 0 && std::wcscmp(name, kWindowClass) == 0 &&
                GetWindowRect(window, &frame)) {
                found.places.push_back({frame.left, frame.top});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.places;
}

SIZE fitted(SIZE size, const RECT& area) {
    return {std::min(size.cx, area.right - area.left), std::min(size.cy, area.bottom - area.top)};
}

std::optional<ZoomStep> zoomKey(WPARAM key) {
    if (GetKeyState(VK_CONTROL) >= 0) { // not held
        return std::nullopt;
    }
    switch (key) {
    case VK_OEM_PLUS:
    case VK_ADD:
        return ZoomStep::In;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        return ZoomStep::Out;
    case '0':
    case VK_NUMPAD0:
        return ZoomStep::Reset;
    default:
        return std::nullopt;
    }
}

// An OpenGL 3.3 core context where the driver offers one, else the driver's own.
HGLRC openGlContext(HDC device) {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.iLayerType = PFD_MAIN_PLANE;
    const int chosen = ChoosePixelFormat(device, &format);
    if (chosen == 0 || !SetPixelFormat(device, chosen, &format)) {
        return nullptr;
    }
    HGLRC first = wglCreateContext(device);
    if (first == nullptr || !wglMakeCurrent(device, first)) {
        return nullptr;
    }
    const auto create = reinterpret_cast<CreateContextAttribs>(
        reinterpret_cast<void*>(wglGetProcAddress("wglCreateContextAttribsARB")));
    if (create == nullptr) {
        return first;
    }
    const int attributes[] = {kContextMajorVersion, 3, kContextMinorVersion, 3, kContextProfileMask,
                              kContextCoreProfile,  0};
    HGLRC core = create(device, nullptr, attributes);
    if (core == nullptr || !wglMakeCurrent(device, core)) {
        return first;
    }
    wglDeleteContext(first);
    return core;
}

} // namespace

struct GuiPlatform::Window {
    HWND handle = nullptr;
    HDC device = nullptr;
    HGLRC gl = nullptr;
    SIZE smallest{}; // the client area's, at 96 DPI
    bool backendStarted = false;
    bool closed = false;
    InputQueue<Message> input;
    QueuedPointer pointer; // its place; the backend takes its buttons from the messages handed
    std::vector<ZoomStep> zoomSteps;

    static LRESULT CALLBACK receive(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(handle, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        }
        auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
        return window ? window->answer(handle, message, wParam, lParam)
                      : DefWindowProcW(handle, message, wParam, lParam);
    }

    // Whether the message asked for a zoom step, which is then taken here.
    bool tookZoom(UINT message, WPARAM wParam) {
        std::optional<ZoomStep> step;
        if (message == WM_KEYDOWN || message == WM_KEYUP) {
            step = zoomKey(wParam);
            if (step && message == WM_KEYUP) {
                return true; // its press was taken
            }
        } else if (message == WM_MOUSEWHEEL && (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) != 0) {
            step = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? ZoomStep::In : ZoomStep::Out;
        }
        if (step) {
            zoomSteps.push_back(*step);
            input.noteActivity();
        }
        return step.has_value();
    }

    LRESULT answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (tookZoom(message, wParam)) {
            return 0;
        }
        if (isInput(message)) {
            input.push(Message{message, wParam, lParam, modifiersHeld()});
            return DefWindowProcW(window, message, wParam, lParam); // Alt+F4 and the like
        }
        switch (message) {
        case WM_SETCURSOR:
            // The pointer's shape is Dear ImGui's over the window's own area.
            if (backendStarted && LOWORD(lParam) == HTCLIENT &&
                ImGui_ImplWin32_WndProcHandler(window, message, wParam, lParam) != 0) {
                return TRUE;
            }
            break;
        case WM_GETMINMAXINFO: {
            const SIZE least =
                fitted(outerSize(smallest, ImGui_ImplWin32_GetDpiScaleForHwnd(window)),
                       workAreaOf(window));
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {least.cx, least.cy};
            return 0;
        }
        case WM_DPICHANGED: {
            // Moved to a monitor of another scale: the size Windows proposes for it.
            const auto* proposed = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, proposed->left, proposed->top,
                         proposed->right - proposed->left, proposed->bottom - proposed->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            input.noteActivity();
            return 0;
        }
        case WM_SIZE:
            input.noteActivity();
            break;
        case WM_PAINT:
            // Frames are drawn by the window's loop; this asks for one.
            ValidateRect(window, nullptr);
            input.noteActivity();
            return 0;
        case WM_ERASEBKGND:
            return 1; // the frame covers it all
        case WM_CLOSE:
            closed = true;
            input.noteActivity();
            return 0; // closed by its owner, once the loop has ended
        default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Takes every message waiting, without waiting for more. A timer's message (Wine posts one
    // now and then while the pointer is over the window) asks for no frame.
    void takeMessages() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message); // a key's text comes as WM_CHAR
            DispatchMessageW(&message);
        }
    }
};

GuiPlatform::GuiPlatform(int width, int height, int minimumWidth, int minimumHeight,
                         const std::string& title)
    : window_(std::make_unique<Window>()) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = Window::receive;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    window_->smallest = {minimumWidth, minimumHeight};
    window_->handle =
        CreateWindowExW(0, kWindowClass, wideOf(title).c_str(), kWindowStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, width, height, nullptr, nullptr, instance, window_.get());
    if (window_->handle == nullptr) {
        throw std::runtime_error("no window system to open a window on");
    }
    // Sized for its monitor's scale, within its work area, centred there or cascaded from
    // another of the program's windows that stands there.
    const RECT area = workAreaOf(window_->handle);
    const SIZE outer = fitted(outerSize({width, height}, contentScale()), area);
    const PixelPoint place = placeApart(
        {area.left, area.top, area.right - area.left, area.bottom - area.top}, {outer.cx, outer.cy},
        cascadeStep(contentScale()), otherWindowsPlaces(window_->handle));
    SetWindowPos(window_->handle, nullptr, place.x, place.y, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    window_->device = GetDC(window_->handle);
    window_->gl = openGlContext(window_->device);
    if (window_->gl == nullptr) {
        ReleaseDC(window_->handle, window_->device);
        DestroyWindow(window_->handle);
        throw std::runtime_error("cannot open an OpenGL 3 window");
    }
    // Opened by a person, the window takes the keyboard, as a newly started program's does.
    ShowWindow(window_->handle, SW_SHOWNORMAL);
    SetForegroundWindow(window_->handle);
    SetFocus(window_->handle);
}

GuiPlatform::~GuiPlatform() {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(window_->gl);
    ReleaseDC(window_->handle, window_->device);
    DestroyWindow(window_->handle);
    UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
}

void GuiPlatform::startBackend() {
    ImGui_ImplWin32_Init(window_->handle);
    useSystemClipboard(window_->handle);
    window_->backendStarted = true;
}

void GuiPlatform::stopBackend() {
    window_->backendStarted = false;
    ImGui_ImplWin32_Shutdown();
}

void GuiPlatform::beginFrame() {
    window_->takeMessages();
    window_->input.takeActivity(); // what comes now is drawn in this frame
    Window& window = *window_;
    window.input.forwardOneFrame([&window](const Message& message) {
        if (message.message == WM_MOUSEMOVE) {
            window.pointer.moved(static_cast<float>(GET_X_LPARAM(message.lParam)),
                                 static_cast<float>(GET_Y_LPARAM(message.lParam)));
        } else if (message.message == WM_MOUSELEAVE) {
            window.pointer.left();
        }
        ImGui_ImplWin32_WndProcHandler(window.handle, message.message, message.wParam,
                                       message.lParam);
        useModifiersOf(message, ImGui::GetIO());
        return changesAState(message.message);
    });
    ImGui_ImplWin32_NewFrame();
    window.pointer.placeIn(ImGui::GetIO());
}

bool GuiPlatform::waitForInput(double seconds) {
    window_->takeMessages();
    if (!window_->input.takeActivity()) {
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(seconds * 1000.0), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
        window_->takeMessages();
        return window_->input.takeActivity();
    }
    return true;
}

bool GuiPlatform::inputPending() const {
    return window_->input.pending();
}

PixelSize GuiPlatform::drawingSize() const {
    RECT client{};
    GetClientRect(window_->handle, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void GuiPlatform::show() {
    SwapBuffers(window_->device);
}

bool GuiPlatform::takeCloseRequest() {
    return std::exchange(window_->closed, false);
}

float GuiPlatform::contentScale() const {
    return ImGui_ImplWin32_GetDpiScaleForHwnd(window_->handle);
}

std::vector<ZoomStep> GuiPlatform::takeZoomSteps() {
    return std::exchange(window_->zoomSteps, {});
}

} // namespace workbench
