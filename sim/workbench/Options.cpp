/*
 * Works out where an interactive session's settings live: a path given in the options is used as
 * it is, and otherwise a folder is derived from environment variables and created on demand. A
 * folder that cannot be found or made costs the session only its saved settings, with one message
 * on standard error.
 */
#include "Options.h"

#include "Printable.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace workbench {

std::optional<std::filesystem::path> userConfigFolder() {
    namespace fs = std::filesystem;
    // An empty variable counts as unset, so a blank XDG_CONFIG_HOME still falls through to HOME.
    const auto variable = [](const char* name) -> std::optional<fs::path> {
        const char* value = std::getenv(name);
        return value && *value ? std::optional<fs::path>(value) : std::nullopt;
    };
#if defined(_WIN32)
    const auto base = variable("APPDATA");
#else
    auto base = variable("XDG_CONFIG_HOME");
    if (!base) {
        if (const auto home = variable("HOME")) {
            base = *home / ".config";
        }
    }
#endif
    if (!base) {
        return std::nullopt;
    }
    return *base / "quillmere-host";
}

std::optional<std::filesystem::path> interactiveSettingsFile(const Options& options) {
    if (options.config) {
        return options.config;
    }
    const auto folder = userConfigFolder();
    if (!folder) {
#if defined(_WIN32)
        constexpr const char* kNamesNoFolder = "APPDATA is not set";
#else
        constexpr const char* kNamesNoFolder = "neither XDG_CONFIG_HOME nor HOME is set";
#endif
        std::fprintf(stderr, "quillmere-host: %s: settings will not be saved\n", kNamesNoFolder);
        return std::nullopt;
    }
    // With an error_code a failure is reported below instead of thrown; a folder that already
    // exists is not an error.
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error) {
        std::fprintf(stderr, "quillmere-host: cannot create %s: %s: settings will not be saved\n",
                     printable(folder->string()).c_str(), error.message().c_str());
        return std::nullopt;
    }
    return *folder / "config.cfg";
}

} // namespace workbench
