/*
 * Works out which files in the user's settings folder a session uses, and says in words what
 * becomes of the settings. userSettingsFolder yields either a path or the reason there is none,
 * and each function here settles what a missing folder means. Only interactiveSettingsFile creates
 * the folder and reports a failure; the others return nothing in silence or just name the file.
 */
#include "SettingsLocation.h"
#include "ProgramName.h"
#include "host/PluginHost.h"
#include "host/Printable.h"

#include "store/files/Utf8Path.h"

#include <system_error>

namespace workbench {
namespace {

namespace fs = std::filesystem;

void sayNotSaved(const std::string& why) {
    sayOnStandardError(why + ": settings will not be saved");
}

} // namespace

namespace {

// The files the user's folder holds.
constexpr const char* kSettingsFileName = "config.cfg";
constexpr const char* kHistoryFileName = "history";
constexpr const char* kWindowFileName = "window.cfg";

// That folder, if it exists already.
std::optional<fs::path> existingUserSettingsFolder() {
    auto folder = userSettingsFolder();
    std::error_code error;
    // An error while looking counts as no folder, and the reason userSettingsFolder may give is
    // dropped: callers learn only that there is none.
    if (const auto* path = std::get_if<fs::path>(&folder); path && fs::is_directory(*path, error)) {
        return *path;
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> userHistoryFile() {
    const auto folder = existingUserSettingsFolder();
    // Asking for the history never creates the folder: until it exists there is no history file.
    return folder ? std::optional(*folder / kHistoryFileName) : std::nullopt;
}

std::optional<fs::path> userWindowPreferencesFile() {
    const auto folder = userSettingsFolder();
    const auto* path = std::get_if<fs::path>(&folder);
    // Unlike the history's, this path is returned even when the folder does not exist yet.
    return path ? std::optional(*path / kWindowFileName) : std::nullopt;
}

std::optional<fs::path> interactiveSettingsFile(const std::optional<fs::path>& given) {
    // A file the person named is returned untouched, and the user's folder is neither looked up
    // nor created.
    if (given) {
        return given;
    }
    const auto folder = userSettingsFolder();
    if (const auto* why = std::get_if<std::string>(&folder)) {
        sayNotSaved(*why);
        return std::nullopt;
    }
    const auto& path = std::get<fs::path>(folder);
    std::error_code error;
    // A folder that exists already is no error here, so this can run at every start.
    fs::create_directories(path, error);
    if (error) {
        sayNotSaved("cannot create " + sim::files::textOf(path) + ": " + error.message());
        return std::nullopt;
    }
    return path / kSettingsFileName;
}

sim::SavedSettings::WhenRefused whenRefusedFor(const std::optional<fs::path>& given) {
    // Takes what the person gave, not the result of interactiveSettingsFile: that one also holds
    // the program's own default, which would then be refused instead of set aside.
    return given ? sim::SavedSettings::WhenRefused::Refuse
                 : sim::SavedSettings::WhenRefused::SetAside;
}

std::string describeSettings(const std::optional<std::filesystem::path>& file,
                             sim::PluginHost& host) {
    if (!file) {
        return "settings are not saved";
    }
    // The host is asked, since having a file does not mean that it is written to. The path is
    // escaped for showing on a terminal.
    return (host.settings().savesSettings() ? "settings are saved in "
                                            : "settings are read from, not saved in, ") +
           sim::printable(sim::files::textOf(*file));
}

} // namespace workbench
