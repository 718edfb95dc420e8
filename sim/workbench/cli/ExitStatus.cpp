#include "ExitStatus.h"
#include "ProgramName.h"

#include "host/PluginHost.h"
#include "sdk/SettingsText.h"

namespace workbench {

int exitStatusOf(sim::PluginHost& host) {
    auto& console = host.world().console();
    const auto unsaved = console.finishSaving();
    for (const auto& [name, value] : unsaved) {
        sayOnStandardError("not saved: " + sim::SettingsText::writeLine(name, value));
    }
    if (!unsaved.empty()) {
        sayOnStandardError(console.whyNotSaved() +
                           "; the change is lost unless it is made again once the file can be "
                           "saved");
    }
    return unsaved.empty() ? kDone : kFailed;
}

} // namespace workbench
