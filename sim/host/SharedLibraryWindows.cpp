// Shared libraries on Windows: DLLs loaded by their wide names.
#include "SharedLibrary.h"

#include "store/files/Utf8Path.h"

#include <windows.h>

namespace sim {

void* openLibrary(const std::string& path) {
    return LoadLibraryW(files::pathOf(path).c_str());
}

void* findSymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}

std::string lastError() {
    // Read first, since the calls below may set the thread's error code anew.
    const DWORD code = GetLastError();
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // through the cast pointer; LocalFree() returns that memory, and accepts the null a failed
    // call leaves.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "";
    LocalFree(text);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    // A code without a system text still gives a message: "Windows error " and its number.
    return message.empty() ? "Windows error " + std::to_string(code) : message;
}

} // namespace sim
