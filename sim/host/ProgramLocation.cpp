#include "ProgramLocation.h"

#include "sdk/files/Utf8Path.h"

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace sim {

std::string besideProgram(const std::string& name) {
#if defined(_WIN32)
    wchar_t program[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::filesystem::path programPath(std::wstring(program, length));
#else
    const auto programPath = std::filesystem::read_symlink("/proc/self/exe");
#endif
    return files::textOf(programPath.parent_path() / files::pathOf(name));
}

} // namespace sim
