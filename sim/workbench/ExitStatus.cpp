/*
 * Finishes saving the settings and turns the outcome into an exit status, naming on standard error
 * each setting that was not saved.
 */
#include "ExitStatus.h"

#include "Printable.h"

#include "host/PluginHost.h"
#include "sdk/SettingsText.h"

#include <cstdio>

namespace workbench {

int exitStatusOf(sim::PluginHost& host) {
    const auto unsaved = host.world().console().finishSaving();
    for (const auto& [name, value] : unsaved) {
        std::fprintf(stderr, "quillmere-host: not saved: %s\n",
                     printable(sim::SettingsText::writeLine(name, value)).c_str());
    }
    // A single unsaved setting is enough for kFailed.
    return unsaved.empty() ? kDone : kFailed;
}

} // namespace workbench
