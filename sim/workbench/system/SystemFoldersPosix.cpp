// Where a POSIX system (Debian's packages) keeps the workbench's folders and fonts.
#include "ProgramIdentity.h"
#include "SystemFolders.h"

#include "store/files/Utf8Path.h"

#include <cstdlib>
#include <system_error>

namespace workbench {

namespace fs = std::filesystem;

// Answers the folder questions from environment variables and fixed paths. userSettingsFolder goes
// through environmentPath, which treats a variable set to empty text as unset; the fonts and the
// Windows folder need no lookup. Nothing here creates a folder or opens a font.
std::optional<fs::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::optional<fs::path>(value) : std::nullopt;
}

std::variant<fs::path, std::string> userSettingsFolder() {
    // The base-directory rules: a relative XDG_CONFIG_HOME is ignored.
    if (const auto xdg = environmentPath("XDG_CONFIG_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / std::string(kProgramName);
    }
    const auto home = environmentPath("HOME");
    if (!home) {
        return std::string("neither XDG_CONFIG_HOME nor HOME is set");
    }
    std::error_code error;
    // The error_code overload makes a failed check count as no folder instead of throwing; a
    // relative HOME is refused before the disk is asked.
    if (!home->is_absolute() || !fs::is_directory(*home, error)) {
        return "the home folder " + sim::files::textOf(*home) + " does not exist";
    }
    return *home / ".config" / std::string(kProgramName);
}

SystemFonts systemFonts() {
    const fs::path folder = "/usr/share/fonts/truetype";
    return {{folder / "dejavu/DejaVuSans.ttf"}, {folder / "droid/DroidSansFallbackFull.ttf"}};
}

std::optional<fs::path> windowsSystemFolder() {
    return std::nullopt;
}

} // namespace workbench
