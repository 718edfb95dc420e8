#include "Undecorate.h"

#include <windows.h>

#include <dbghelp.h>

#include <mutex>

namespace loadcheck {

std::optional<std::string> undecorated(const std::string& decorated) {
    if (!decorated.starts_with('?')) {
        return std::nullopt;
    }
    // dbghelp's functions are not safe to call from two threads at once.
    static std::mutex dbghelp;
    const std::lock_guard hold(dbghelp);
    char text[4096];
    const DWORD length =
        UnDecorateSymbolName(decorated.c_str(), text, sizeof text, UNDNAME_COMPLETE);
    // A name it cannot read comes back as it went in.
    if (length == 0 || length >= sizeof text - 1 || decorated == text) {
        return std::nullopt;
    }
    return std::string(text, length);
}

const char* demanglerName() {
    return "Windows' dbghelp";
}

} // namespace loadcheck
