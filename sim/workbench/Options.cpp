#include "Options.h"

#include "host/ProgramLocation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace workbench {

std::optional<Options> readOptions(const std::vector<std::string>& arguments, Accepts accepts) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--module" && hasValue) {
            options.modulePath = arguments[++i];
        } else if (argument == "--config" && hasValue && accepts.config) {
            options.configPath = arguments[++i];
        } else if (argument == "--keep-timers" && accepts.keepTimers) {
            options.keepTimers = true;
        } else if (accepts.files && (argument == "-" || !argument.starts_with("-"))) {
            options.files.push_back(argument);
        } else {
            std::fprintf(stderr, "quillmere-host: unexpected \"%s\" (see quillmere-host --help)\n",
                         argument.c_str());
            return std::nullopt;
        }
    }
    if (options.modulePath.empty()) {
        options.modulePath = sim::besideProgram(QUILLMERE_MODULE_FILE);
    }
    return options;
}

std::string userConfigFolder() {
    namespace fs = std::filesystem;
#if defined(_WIN32)
    const char* appData = std::getenv("APPDATA");
    const fs::path base = appData && *appData ? fs::path(appData) : fs::current_path();
#else
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = xdg && *xdg     ? fs::path(xdg)
                          : home && *home ? fs::path(home) / ".config"
                                          : fs::current_path();
#endif
    return (base / "quillmere-host").string();
}

} // namespace workbench
