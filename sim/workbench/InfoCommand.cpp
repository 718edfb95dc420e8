/*
 * Loads a plugin module and prints its path and the fields of its entry record, a name and a value
 * to a line, with the kind bits put into words; the host's revision requirement comes last.
 */
#include "Commands.h"
#include "Printable.h"

#include "host/PluginModule.h"

#include <cstdio>

namespace workbench {
namespace {

// The kind bits in words: "1 (a game plugin)".
std::string describeKind(std::uint64_t flags) {
    // Bits are named from the lowest up: 5 gives "5 (a game plugin, bit 2, unknown to this host)",
    // and 0 gives "0 (no kind)".
    std::string words;
    for (int bit = 0; bit < 64; ++bit) {
        // The one is 64 bits wide because shifting a plain int as far as bit 63 would be
        // undefined.
        const std::uint64_t mask = std::uint64_t{1} << bit;
        if ((flags & mask) == 0) {
            continue;
        }
        words += words.empty() ? "" : ", ";
        words += mask == BRENWICKE_PLUGIN_KIND_GAME
                     ? std::string("a game plugin")
                     : "bit " + std::to_string(bit) + ", unknown to this host";
    }
    return std::to_string(flags) + " (" + (words.empty() ? "no kind" : words) + ")";
}

void printField(const char* name, const std::string& value) {
    // The names are padded to 11 columns, the length of "versionText", so the values line up.
    std::printf("%-11s %s\n", name, printable(value).c_str());
}

} // namespace

int info(const Options& options) {
    const sim::PluginModule module(options.modulePath);
    const PluginEntryRecord& entry = module.entry();
    // Every field is shown before the revision is judged: the record is what info is for.
    printField("module", module.path());
    printField("apiVersion", std::to_string(entry.apiVersion));
    printField("sourcePath", entry.sourcePath ? entry.sourcePath : "(none)");
    printField("typeName", entry.typeName ? entry.typeName : "(none)");
    printField("title", entry.title ? entry.title : "(none)");
    printField("versionText", entry.versionText ? entry.versionText : "(none)");
    printField("kindFlags", describeKind(entry.kindFlags));
#if defined(_WIN32)
    printVersionResource(module.path());
#endif
    module.requireHostRevision();
    return kDone;
}

} // namespace workbench
