#include "ExitStatus.h"
#include "ProgramName.h"

#include "host/PluginHost.h"

namespace workbench {

int exitStatusOf(sim::PluginHost& host) {
    auto& console = host.world().console();
    const auto unsaved = console.finishSaving();
    if (!unsaved.empty()) {
        sayOnStandardError(console.whatIsNotSaved());
        sayOnStandardError(console.whyNotSaved() +
                           "; the change is lost unless it is made again once the file can be "
                           "saved");
    }
    return unsaved.empty() ? kDone : kFailed;
}

} // namespace workbench
