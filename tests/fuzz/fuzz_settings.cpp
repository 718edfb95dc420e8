// Any bytes as the saved settings file: either it is refused and left exactly as it was, or
// reading it changes nothing, and a change of one setting leaves every other value as it was
// and gives nothing new to say of the file.
#include "store/SavedSettings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a warning says, without the line it names: a notice of the whole file (its bytes are
// not UTF-8) names the first line it holds for, which the changed line may have been.
std::string_view saidWithoutLine(std::string_view text, const std::filesystem::path& file) {
    const std::string place = file.string();
    if (text.starts_with(place)) {
        text.remove_prefix(place.size());
        if (text.starts_with(':')) {
            text.remove_prefix(1);
            while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                text.remove_prefix(1);
            }
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder =
        fs::temp_directory_path() / ("quillmere-fuzz-config-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "config.cfg";
    const std::string given(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << given;

    std::optional<sim::SavedSettings> first;
    try {
        first.emplace(file);
    } catch (const sim::FileError&) {
        if (bytesOf(file) != given) {
            __builtin_trap(); // a refused file is left as it was
        }
        return 0;
    }
    if (bytesOf(file) != given) {
        __builtin_trap(); // reading changes nothing
    }
    constexpr const char* kChanged = "fuzzChanged";
    first->store(kChanged, "\"1\\");
    const sim::SavedSettings second(file);
    if (second.valueOf(kChanged) != "\"1\\") {
        __builtin_trap(); // what the host wrote reads back the same
    }
    for (const auto& [name, line] : first->namesRead()) {
        if (name != kChanged && second.valueOf(name) != first->valueOf(name)) {
            __builtin_trap(); // no other value changed
        }
    }
    // Nothing new is said of the file (the changed line may have been one said of before).
    for (const auto& warning : second.warnings()) {
        if (std::none_of(first->warnings().begin(), first->warnings().end(),
                         [&](const auto& before) {
                             return saidWithoutLine(before.text, file) ==
                                    saidWithoutLine(warning.text, file);
                         })) {
            __builtin_trap();
        }
    }
    return 0;
}
