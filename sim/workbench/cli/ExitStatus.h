#pragma once

namespace sim {
class PluginHost;
}

namespace workbench {

// How quillmere-host ends.
enum ExitStatus : int {
    kDone = 0,
    // The module could not be loaded, settings, a recording or the output could not be
    // written, or a scenario's expectation was not met.
    kFailed = 1,
    // The command line or an input file was not understood.
    kBadInput = 2,
};

// How a command that ran the host ends: the changes not saved yet are tried once more, and each
// still not saved is named on standard error and makes the status a failure.
int exitStatusOf(sim::PluginHost& host);

} // namespace workbench
