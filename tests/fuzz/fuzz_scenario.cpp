// Any text as a scenario file: it is read, or refused with a line number, never a crash.
#include "host/Scenario.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& instruction : sim::readScenario(text, "fuzz")) {
            const auto* wait = std::get_if<sim::instruction::Wait>(&instruction.action);
            if (instruction.source.empty() || instruction.line < 1 ||
                (wait && wait->duration && *wait->duration < 0)) {
                __builtin_trap(); // a read line has its source and place; waits never go back
            }
        }
    } catch (const sim::ScenarioError& error) {
        if (!error.message().starts_with("fuzz:")) {
            __builtin_trap(); // every refusal names the file and line
        }
    }
    return 0;
}
