// Any bytes as the saved settings file: either it is refused and left exactly as it was, or
// the good lines apply, the damaged file is kept, and what is written back reads again without
// a warning.
#include "sdk/SavedSettings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("quillmere-fuzz-config-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "config.cfg";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::optional<sim::SavedSettings> first;
    try {
        first.emplace(file);
    } catch (const sim::SettingsFileRefused&) {
        std::ifstream in(file, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        if (kept != std::string(reinterpret_cast<const char*>(data), size)) {
            __builtin_trap(); // a refused file is left as it was
        }
        return 0;
    }
    const sim::SavedSettings second(file);
    if (!second.warnings().empty()) {
        __builtin_trap(); // what the host wrote back must read cleanly
    }
    if (!first->warnings().empty() && !fs::exists(folder / "config.cfg.damaged")) {
        __builtin_trap(); // a damaged file is kept, never lost
    }
    return 0;
}
