// The running program's file on Windows, by its wide name.
#include "ProgramLocation.h"

#include <windows.h>

namespace sim {

std::filesystem::path programFile() {
    wchar_t program[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(std::wstring(program, length));
}

} // namespace sim
