/*
 * Asks the system for the running program's own path and swaps the file name for the module's, so
 * the result does not depend on the working directory.
 */
#include "ModuleLocation.h"

#include <filesystem>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace workbench {

std::string moduleBesideProgram() {
#if defined(_WIN32)
    wchar_t program[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::filesystem::path programPath(std::wstring(program, length));
    return (programPath.parent_path() / "Quillmere.dll").string();
#else
    const auto programPath = std::filesystem::read_symlink("/proc/self/exe");
    return (programPath.parent_path() / "Quillmere.so").string();
#endif
}

} // namespace workbench
