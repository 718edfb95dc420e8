/*
 * Turns the outcome of the host's last save into an exit status; any state but Saved is explained
 * on standard error and fails.
 */
#include "ExitStatus.h"
#include "ProgramName.h"

#include "host/PluginHost.h"

namespace workbench {

int exitStatusOf(sim::PluginHost& host) {
    const auto state = host.settings().finishSaving();
    if (state.kind == sim::SaveSession::SaveState::Kind::Saved) {
        return kDone;
    }
    sayOnStandardError(state.what);
    sayOnStandardError(state.why +
                       "; the change is lost unless it is made again once the file can be saved");
    return kFailed;
}

} // namespace workbench
