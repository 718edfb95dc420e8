#include "Commands.h"
#include "Options.h"

#include "host/PluginModule.h"

#include <cstdio>

namespace workbench {

int info(const std::vector<std::string>& arguments) {
    const auto options = readOptions(arguments, {});
    if (!options) {
        return kBadInput;
    }
    try {
        const sim::PluginModule module(options->modulePath);
        const PluginEntryRecord& entry = module.entry();
        std::printf("module      %s\n", module.path().c_str());
        std::printf("apiVersion  %llu\n", static_cast<unsigned long long>(entry.apiVersion));
        std::printf("sourcePath  %s\n", entry.sourcePath);
        std::printf("typeName    %s\n", entry.typeName);
        std::printf("title       %s\n", entry.title);
        std::printf("versionText %s\n", entry.versionText);
        std::printf("kindFlags   %llu\n", static_cast<unsigned long long>(entry.kindFlags));
#if defined(_WIN32)
        printVersionResource(module.path());
#endif
    } catch (const sim::ModuleError& error) {
        std::fprintf(stderr, "quillmere-host: %s\n", error.what());
        return kModuleFailed;
    }
    return kDone;
}

} // namespace workbench
