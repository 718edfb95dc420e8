/*
 * Decides where the interactive settings and history files live. userSettingsFolder turns
 * environment variables into a folder path, or into a sentence saying why there is none, and
 * creates nothing. The history lookup accepts that folder only if it already exists and stays
 * silent otherwise, while interactiveSettingsFile creates it and reports a failure. On a first run
 * with no settings file given, the history therefore has a place only after
 * interactiveSettingsFile has been called.
 */
#include "SettingsLocation.h"
#include "ProgramName.h"

#include "sdk/files/Utf8Path.h"

#include <cstdlib>
#include <system_error>

namespace workbench {
namespace {

namespace fs = std::filesystem;

// Read as the system keeps it (wide text on Windows), so that any name comes through whole.
std::optional<fs::path> environmentPath(const char* name) {
#if defined(_WIN32)
    const wchar_t* value = _wgetenv(fs::path(name).c_str());
#else
    const char* value = std::getenv(name);
#endif
    // An empty value counts as unset.
    return value && *value ? std::optional<fs::path>(value) : std::nullopt;
}

void sayNotSaved(const std::string& why) {
    sayOnStandardError(why + ": settings will not be saved");
}

} // namespace

std::variant<fs::path, std::string> userSettingsFolder() {
#if defined(_WIN32)
    const auto appData = environmentPath("APPDATA");
    if (!appData) {
        return std::string("APPDATA is not set");
    }
    if (!appData->is_absolute() || !fs::is_directory(*appData)) {
        return "APPDATA (" + sim::files::textOf(*appData) + ") is not a folder";
    }
    return *appData / std::string(kProgramName);
#else
    // The base-directory rules: a relative XDG_CONFIG_HOME is ignored.
    if (const auto xdg = environmentPath("XDG_CONFIG_HOME"); xdg && xdg->is_absolute()) {
        // Only absoluteness is tested here: the folder may not exist yet, and create_directories
        // later makes the whole chain. A relative value such as "cfg" falls through to HOME.
        return *xdg / std::string(kProgramName);
    }
    const auto home = environmentPath("HOME");
    if (!home) {
        return std::string("neither XDG_CONFIG_HOME nor HOME is set");
    }
    std::error_code error;
    // Without this test create_directories would build a missing home folder itself. A home that
    // cannot be examined is treated as missing rather than throwing.
    if (!home->is_absolute() || !fs::is_directory(*home, error)) {
        return "the home folder " + sim::files::textOf(*home) + " does not exist";
    }
    return *home / ".config" / std::string(kProgramName);
#endif
}

namespace {

// The files the user's folder holds.
constexpr const char* kSettingsFileName = "config.cfg";
constexpr const char* kHistoryFileName = "history";

// That folder, if it exists already.
std::optional<fs::path> existingUserSettingsFolder() {
    auto folder = userSettingsFolder();
    std::error_code error;
    // get_if gives null when the variant holds the reason instead of a path, so that reason is
    // dropped here and the caller simply gets nothing.
    if (const auto* path = std::get_if<fs::path>(&folder); path && fs::is_directory(*path, error)) {
        return *path;
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> userHistoryFile() {
    const auto folder = existingUserSettingsFolder();
    return folder ? std::optional(*folder / kHistoryFileName) : std::nullopt;
}

std::optional<fs::path> interactiveSettingsFile(const std::optional<fs::path>& given) {
    // A given path is returned untouched: its folder is neither checked nor created.
    if (given) {
        return given;
    }
    const auto folder = userSettingsFolder();
    if (const auto* why = std::get_if<std::string>(&folder)) {
        sayNotSaved(*why);
        return std::nullopt;
    }
    // The reason case has returned above, so the variant holds a path here.
    const auto& path = std::get<fs::path>(folder);
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        sayNotSaved("cannot create " + sim::files::textOf(path) + ": " + error.message());
        return std::nullopt;
    }
    return path / kSettingsFileName;
}

} // namespace workbench
