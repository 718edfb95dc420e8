// quillmere-host info: what the module declares in its entry record.
#include "Commands.h"
#include "ExitStatus.h"
#include "HostStart.h"
#include "VersionResource.h"
#include "host/Printable.h"

#include "host/PluginModule.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace workbench {
namespace {

// The kind bits in words: "1 (a game plugin)".
std::string describeKind(std::uint64_t flags) {
    // Walks the bits from lowest to highest and names each one set, so no part of the value goes
    // unsaid. With the game kind at 1, flags 5 gives "5 (a game plugin, bit 2, unknown to this
    // host)", and 0 gives "0 (no kind)".
    std::string words;
    for (int bit = 0; bit < 64; ++bit) {
        // The one is widened before the shift: a plain int could not reach bit 63.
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
    // Eleven columns fit the longest name, versionText, so the values line up.
    std::printf("%-11s %s\n", name, sim::printable(value).c_str());
}

int info(const std::string& modulePath) {
    // The record is held by reference and its texts as bare pointers, so the module object stays
    // in scope until the last of them is printed.
    const sim::PluginModule module(moduleToLoad(modulePath));
    const PluginEntryRecord& entry = module.entry();
    // Every field is shown before the revision is judged: the record is what info is for.
    printField("module", module.path());
    printField("apiVersion", std::to_string(entry.apiVersion));
    // A std::string cannot be made from a null pointer, so a text the module left null is replaced
    // here, as for the three below.
    printField("sourcePath", entry.sourcePath ? entry.sourcePath : "(none)");
    printField("typeName", entry.typeName ? entry.typeName : "(none)");
    printField("title", entry.title ? entry.title : "(none)");
    printField("versionText", entry.versionText ? entry.versionText : "(none)");
    printField("kindFlags", describeKind(entry.kindFlags));
    printVersionResource(module.path());
    module.requireHostRevision();
    return kDone;
}

} // namespace

void addInfoCommand(CLI::App& app, CommandAction& chosen) {
    auto modulePath = std::make_shared<std::string>();
    auto* command =
        app.add_subcommand("info", "print what the module declares in its entry record");
    addModuleOption(*command, *modulePath);
    // Both lambdas share ownership of the path, since the action runs after this function has
    // returned.
    command->callback(
        [modulePath, &chosen] { chosen = [modulePath] { return info(*modulePath); }; });
}

} // namespace workbench
