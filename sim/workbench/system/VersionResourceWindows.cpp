// A DLL's version resource, as Windows reads it, by the DLL's wide name (any script).
#include "VersionResource.h"

#include "store/files/Utf8Path.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace workbench {

// Loads the DLL's whole version resource into one buffer, then prints the numeric versions from
// its fixed block and the named strings from its string table. VerQueryValueA hands back pointers
// into that buffer, so they are not freed on their own and last only as long as data does.
void printVersionResource(const std::string& path) {
    const auto file = sim::files::pathOf(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, data.data())) {
        std::printf("version     (no version resource)\n");
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) {
        // Each DWORD packs two 16-bit parts, the higher in front: high 0x00010002 and low
        // 0x00030004 print as 1.2.3.4.
        const auto printVersion = [](const char* label, DWORD high, DWORD low) {
            std::printf("%-17s %u.%u.%u.%u\n", label, unsigned{HIWORD(high)},
                        unsigned{LOWORD(high)}, unsigned{HIWORD(low)}, unsigned{LOWORD(low)});
        };
        printVersion("file version", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        printVersion("product version", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    }
    for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "InternalName",
                             "OriginalFilename", "ProductName", "ProductVersion"}) {
        // Only the table under 040904b0 is read: a resource that keeps its strings under another
        // key prints none of them, and a name missing from the table is skipped.
        const std::string query = std::string("\\StringFileInfo\\040904b0\\") + name;
        char* value = nullptr;
        if (VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) {
            std::printf("%-17s %s\n", name, value);
        }
    }
}

} // namespace workbench
