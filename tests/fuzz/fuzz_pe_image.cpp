// Any bytes as a DLL: read as the framework's pluginsdk.dll and as the plugin, and checked
// against the other side built here; each is read or refused in a sentence, and an answer
// always has its verdict first.
#include "LoadCheck.h"
#include "PeImage.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

loadcheck::DllFile built(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return {"built.dll", loadcheck::readPeImage(bytes.str(), path)};
}

void check(const loadcheck::DllFile& plugin, const loadcheck::DllFile& framework) {
    try {
        const auto answer = loadcheck::checkLoad(plugin, framework, {});
        const bool saysWhose =
            !answer.lines.empty() && (answer.lines.front().starts_with("Quillmere.dll") ||
                                      answer.lines.front().starts_with("fuzzed.dll"));
        if (!saysWhose) {
            __builtin_trap();
        }
    } catch (const loadcheck::ImageRefused&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto plugin = built(LOAD_FIXTURES "/plugin/Quillmere.dll");
    static const auto framework = built(LOAD_FIXTURES "/as-built/pluginsdk.dll");
    try {
        const loadcheck::DllFile fuzzed{
            "fuzzed.dll",
            loadcheck::readPeImage(std::string(reinterpret_cast<const char*>(data), size),
                                   "fuzzed.dll")};
        check({"Quillmere.dll", plugin.image}, fuzzed);
        check(fuzzed, framework);
    } catch (const loadcheck::ImageRefused& refused) {
        if (std::string(refused.what()).rfind("fuzzed.dll ", 0) != 0) {
            __builtin_trap(); // a refusal names the file
        }
    }
    return 0;
}
