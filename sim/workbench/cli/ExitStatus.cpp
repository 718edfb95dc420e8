#include "ExitStatus.h"
#include "ProgramName.h"

#include "host/PluginHost.h"
#include "sdk/SettingsText.h"

namespace workbench {

int exitStatusOf(sim::PluginHost& host) {
    const auto unsaved = host.world().console().finishSaving();
    for (const auto& [name, value] : unsaved) {
        sayOnStandardError("not saved: " + sim::SettingsText::writeLine(name, value));
    }
    return unsaved.empty() ? kDone : kFailed;
}

} // namespace workbench
