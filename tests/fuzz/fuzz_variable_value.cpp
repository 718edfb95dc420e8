// Any text as a console variable's value: it is kept exactly, reads as on or off, and reaches
// the bound values unchanged.
#include "sdk/World.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sim::World world;
    static auto& variable = []() -> Brenwicke::ConsoleVariable& {
        auto& made =
            world.console().registerVariable("value", {.defaultValue = "0", .description = ""});
        made.boolBindings.push_back({nullptr, std::make_shared<bool>(false)});
        made.textBindings.push_back({nullptr, std::make_shared<std::string>()});
        return made;
    }();
    const std::string value(reinterpret_cast<const char*>(data), size);
    world.console().setVariable(variable, value);
    world.timeline().clear();
    if (variable.value != value || *variable.textBindings.front().value != value ||
        *variable.boolBindings.front().value != Brenwicke::ConsoleVariable::readsAsTrue(value)) {
        __builtin_trap();
    }
    return 0;
}
