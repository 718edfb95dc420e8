// Any text as a scenario file: it is read, or refused with a line number, never a crash.
#include "host/Scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& instruction : sim::readScenario(text, "fuzz")) {
            if (instruction.source.empty() || instruction.waitMs < 0) {
                __builtin_trap(); // a read line always has its source; waits are never negative
            }
        }
    } catch (const sim::ScenarioError& error) {
        if (std::strncmp(error.what(), "fuzz:", 5) != 0) {
            __builtin_trap(); // every refusal names the file and line
        }
    }
    return 0;
}
