// Any text typed at the host console, one line after another, with the real plugin loaded:
// commands, settings with odd values, lines for the game's console. Nothing may crash, and the
// plugin's ten variables stay registered and bound.
#include "host/PluginHost.h"
#include "host/ProgramLocation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

std::unique_ptr<sim::PluginHost> host;
int inputs = 0;

// A fresh host now and then keeps the records (timeline, toasts) of a long run small.
sim::PluginHost& freshEnoughHost() {
    if (!host || ++inputs % 1000 == 0) {
        host.reset();
        host = std::make_unique<sim::PluginHost>(sim::besideProgram(QUILLMERE_MODULE_FILE),
                                                 sim::PluginHost::Options{});
        host->world().journal().setEnabled(false);
        host->load();
        // Let the plugin go before the module's own statics are destroyed at exit: handlers run
        // in reverse order of registration, and the module registered its own as it loaded.
        std::atexit([] { host.reset(); });
    }
    return *host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& plugin = freshEnoughHost();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const auto end = text.find('\n');
        plugin.world().typeConsoleLine(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    plugin.world().runOutTimers();
    plugin.world().timeline().clear();
    const auto& variables = plugin.world().console().variables().inOrder();
    if (variables.size() < 10 || variables.front()->boolBindings.size() != 1) {
        __builtin_trap();
    }
    return 0;
}
