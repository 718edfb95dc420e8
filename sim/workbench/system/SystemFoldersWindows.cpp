// Where Windows keeps the workbench's folders and fonts.
#include "ProgramIdentity.h"
#include "SystemFolders.h"

#include "store/files/Utf8Path.h"

#include <windows.h>

#include <cstdlib>
#include <system_error>

namespace workbench {

namespace fs = std::filesystem;

// Finds the settings, font and system folders through wide environment variables and the Windows
// API. userSettingsFolder and systemFonts both go through environmentPath, so a variable set to
// empty text counts as unset for both. The fonts are listed in order of preference, with no check
// that they exist.
std::optional<fs::path> environmentPath(const char* name) {
    const wchar_t* value = _wgetenv(sim::files::pathOf(name).c_str());
    return value && *value ? std::optional<fs::path>(value) : std::nullopt;
}

std::variant<fs::path, std::string> userSettingsFolder() {
    const auto appData = environmentPath("APPDATA");
    if (!appData) {
        return std::string("APPDATA is not set");
    }
    std::error_code error;
    if (!appData->is_absolute() || !fs::is_directory(*appData, error)) {
        return "APPDATA (" + sim::files::textOf(*appData) + ") is not a folder";
    }
    return *appData / std::string(kProgramName);
}

SystemFonts systemFonts() {
    const fs::path folder = environmentPath("WINDIR").value_or("C:/Windows") / "Fonts";
    SystemFonts fonts;
    for (const char* name : {"segoeui.ttf", "tahoma.ttf", "arial.ttf"}) {
        fonts.text.push_back(folder / name);
    }
    for (const char* name :
         {"msyh.ttc", "YuGothM.ttc", "msgothic.ttc", "malgun.ttf", "simsun.ttc"}) {
        fonts.eastAsian.push_back(folder / name);
    }
    return fonts;
}

std::optional<fs::path> windowsSystemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // On success the length leaves out the final null. A buffer too small gives the size needed
    // instead, so a length of MAX_PATH or more means that folder holds no usable path.
    if (length == 0 || length >= MAX_PATH) {
        return std::nullopt;
    }
    return fs::path(std::wstring(folder, length));
}

} // namespace workbench
