// The program's text on Windows: arguments read as wide text, and a console relay that shows
// UTF-8 as the letters it holds.
#include "ProgramIdentity.h"
#include "ProgramText.h"
#include "TextWindowWindows.h"
#include "WideTextWindows.h"

#include "FrameworkSearch.h"
#include "store/files/SystemFiles.h"
#include "store/files/Utf8Path.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <thread>
#include <utility>

namespace workbench {

std::string utf8Of(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr, nullptr);
    return text;
}

std::wstring wideOf(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int length = static_cast<int>(utf8.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
    return wide;
}

namespace {

// The console goes, and the standard handles that were its with it, so that what the program
// says is kept for a message box (Utf8Console) rather than written nowhere.
[[maybe_unused]] void letConsoleGo() {
    if (GetConsoleWindow() == nullptr) {
        return; // none to let go: what the handles lead to (a file, a pipe) stays theirs
    }
    FreeConsole();
    for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        SetStdHandle(stream, nullptr);
    }
}

// Whether the text names a file that is there (not a folder, nor a device such as NUL).
[[maybe_unused]] bool namesAFile(const std::string& text) {
    const std::wstring name = wideOf(text);
    if (sim::files::isDeviceName(name)) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

std::string_view startedFromExplorerHelp() {
    return "\nStarted from Explorer it opens the window on the demo; given files alone (dropped "
           "on it, Open with, a file association), it opens the window on them, as gui "
           "--from-defaults FILE... "
           "does. Given a framework's pluginsdk.dll or its folder alone, it says whether "
           "Quillmere.dll loads into that framework, as check FRAMEWORK does.";
}

ProgramArguments::ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        texts_.assign(argv, argv + argc);
    } else {
        for (int i = 0; i < count; ++i) {
            texts_.push_back(utf8Of(wide[i]));
        }
        LocalFree(wide);
    }
#if defined(QUILLMERE_GUI)
    // A console of its own, or none (the windowed program): started from Explorer or a shortcut,
    // with nothing or with files (dropped on the program, Open with, a file association). The
    // window needs no console, and one left behind it would end the window when closed.
    // A framework's pluginsdk.dll, or its folder, given alone is checked for the plugin.
    DWORD processes[2];
    const bool frameworkAlone =
        texts_.size() == 2 && loadcheck::isFramework(sim::files::pathOf(texts_[1]));
    const bool filesAlone = !frameworkAlone && texts_.size() > 1 &&
                            std::all_of(texts_.begin() + 1, texts_.end(), namesAFile);
    const bool windowOnly =
        texts_.size() == 1 || texts_[1] == "gui" || filesAlone || frameworkAlone;
    if (windowOnly && GetConsoleProcessList(processes, 2) <= 1) {
        letConsoleGo();
        if (texts_.size() == 1) {
            texts_.insert(texts_.end(), {"gui", "--demo"});
        } else if (filesAlone) {
            // Played as run plays them: a file opened changes no one's saved settings.
            texts_.insert(texts_.begin() + 1, {"gui", "--from-defaults"});
        } else if (frameworkAlone) {
            texts_.insert(texts_.begin() + 1, "check");
        }
    }
#endif
    for (auto& text : texts_) {
        pointers_.push_back(text.data());
    }
    pointers_.push_back(nullptr);
}

namespace {

// A byte that UTF-8 text never holds, written by settle() and answered by the relay once all
// before it is shown.
constexpr char kSettleMark = '\xff';

} // namespace

struct Utf8Console::Relay {
    static inline Relay* active = nullptr;

    HANDLE console = INVALID_HANDLE_VALUE;
    HANDLE settled = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    int settleStream = 1;
    HANDLE pipe = INVALID_HANDLE_VALUE; // the end read here
    std::vector<int> savedStreams;      // the console's descriptor of each stream, by number
    std::thread thread;

    // Hands on what comes through the pipe until every writer has let go of it. A character
    // whose bytes came in two reads waits for the rest.
    void handOn() const {
        std::string pending;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            pending.append(buffer, got);
            for (auto mark = pending.find(kSettleMark); mark != std::string::npos;
                 mark = pending.find(kSettleMark)) {
                show(pending.substr(0, mark));
                pending.erase(0, mark + 1);
                SetEvent(settled);
            }
            const std::size_t whole = pending.size() - unfinishedTail(pending);
            show(pending.substr(0, whole));
            pending.erase(0, whole);
        }
    }

    void show(std::string_view text) const {
        const std::wstring wide = wideOf(text);
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }

    // How many bytes at the end begin a UTF-8 character that is not yet whole.
    static std::size_t unfinishedTail(const std::string& bytes) {
        for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
            const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
            if ((byte & 0xC0) != 0x80) { // the first byte of a character
                const std::size_t length = byte >= 0xF0   ? 4
                                           : byte >= 0xE0 ? 3
                                           : byte >= 0xC0 ? 2
                                                          : 1;
                return length > back ? back : 0;
            }
        }
        return 0;
    }
};

namespace {

bool isConsole(DWORD stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

// Whether what is written to the stream reaches no one: it is neither a console, a file nor a
// pipe, as with no handle at all, which a windowed program or a program that let its console go
// has. (Its C runtime stream then cannot even be opened anew.)
bool leadsNowhere(DWORD stream) {
    HANDLE handle = GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return true;
    }
    DWORD mode = 0;
    const DWORD type = GetFileType(handle);
    return type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE && !GetConsoleMode(handle, &mode);
}

// What the program said where no one sees standard error, for a message box at its end (the
// first of it, where a failure begins).
struct Unseen {
    bool errors = false;
    bool output = false;
    std::string said;
    static constexpr std::size_t kLongest = 4000;
};

// Standard output and error both on the console, as the program started (the relay then puts a
// pipe in their place).
bool& bothOnTheConsole() {
    static bool both = false;
    return both;
}

Unseen& unseen() {
    static Unseen unseen{leadsNowhere(STD_ERROR_HANDLE), leadsNowhere(STD_OUTPUT_HANDLE), {}};
    return unseen;
}

} // namespace

Utf8Console::Utf8Console() {
    const bool out = isConsole(STD_OUTPUT_HANDLE);
    const bool error = isConsole(STD_ERROR_HANDLE);
    unseen(); // judged before the relay changes the streams
    bothOnTheConsole() = out && error;
    if (!out && !error) {
        return;
    }
    auto relay = std::make_unique<Relay>();
    // The relay's own handle to the console: the standard one belongs to the C runtime's stream,
    // which closes it when the pipe takes the stream's place, and the same number may then name
    // another object (the relay's writes went nowhere, or waited on it).
    if (!DuplicateHandle(GetCurrentProcess(),
                         GetStdHandle(out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE),
                         GetCurrentProcess(), &relay->console, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return; // the bytes go to the console as they are
    }
    relay->settleStream = out ? 1 : 2;
    HANDLE writeEnd = INVALID_HANDLE_VALUE;
    if (!CreatePipe(&relay->pipe, &writeEnd, nullptr, 0)) {
        CloseHandle(relay->console);
        return; // the bytes go to the console as they are
    }
    const int pipeStream = _open_osfhandle(reinterpret_cast<std::intptr_t>(writeEnd), _O_TEXT);
    for (const auto& [stream, isOn] : {std::pair{1, out}, std::pair{2, error}}) {
        if (isOn) {
            relay->savedStreams.resize(3, -1);
            relay->savedStreams[static_cast<std::size_t>(stream)] = _dup(stream);
            _dup2(pipeStream, stream);
        }
    }
    _close(pipeStream);
    // As a console's is: each write shown as it is made.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    relay->thread = std::thread([raw = relay.get()] { raw->handOn(); });
    relay_ = std::move(relay);
    Relay::active = relay_.get();
}

std::optional<int> Utf8Console::outputColumns() {
    const Relay* relay = Relay::active;
    // Relayed, standard output is a pipe; the console is the relay's when it is standard output's.
    HANDLE output = relay == nullptr           ? GetStdHandle(STD_OUTPUT_HANDLE)
                    : relay->settleStream == 1 ? relay->console
                                               : INVALID_HANDLE_VALUE;
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (!GetConsoleScreenBufferInfo(output, &screen)) {
        return std::nullopt;
    }
    return screen.srWindow.Right - screen.srWindow.Left + 1;
}

void Utf8Console::settle() {
    Relay* relay = Relay::active;
    if (relay == nullptr) {
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    if (_write(relay->settleStream, &kSettleMark, 1) == 1) {
        // The relay answers at once unless the console is held (its output paused): the wait is
        // bounded, as the reading can start meanwhile with nothing lost.
        WaitForSingleObject(relay->settled, 2000);
    }
}

Utf8Console::~Utf8Console() {
    end(0);
}

void Utf8Console::keepIfUnseen(std::string_view line) {
    if (auto& kept = unseen(); kept.errors && kept.said.size() < Unseen::kLongest) {
        kept.said.append(line.substr(0, Unseen::kLongest - kept.said.size())).append("\n");
    }
}

bool Utf8Console::outputUnseen() {
    return unseen().output;
}

bool Utf8Console::errorShownWithOutput() {
    return bothOnTheConsole();
}

void Utf8Console::showToRead(const std::string& text) {
    if (!outputUnseen()) {
        std::fputs(text.c_str(), stdout);
        return;
    }
    showTextWindow(wideOf(kProgramName), wideOf(text));
}

int Utf8Console::end(int status) {
    if (status != 0 && !unseen().said.empty()) {
        const std::wstring title = wideOf(kProgramName);
        MessageBoxW(nullptr, wideOf(unseen().said).c_str(), title.c_str(),
                    MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
        unseen().said.clear();
    }
    if (!relay_) {
        return status;
    }
    Relay::active = nullptr;
    std::fflush(stdout);
    std::fflush(stderr);
    for (std::size_t stream = 1; stream < relay_->savedStreams.size(); ++stream) {
        if (const int saved = relay_->savedStreams[stream]; saved != -1) {
            _dup2(saved, static_cast<int>(stream)); // the pipe's last writer goes
            _close(saved);
        }
    }
    relay_->thread.join();
    CloseHandle(relay_->console);
    CloseHandle(relay_->pipe);
    CloseHandle(relay_->settled);
    relay_.reset();
    return status;
}

} // namespace workbench
