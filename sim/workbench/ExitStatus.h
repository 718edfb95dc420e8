#pragma once

namespace workbench {

// How quillmere-host ends.
enum ExitStatus : int {
    kDone = 0,
    // The module could not be loaded, or settings, a recording or the output could not be
    // written.
    kFailed = 1,
    // The command line or an input file was not understood.
    kBadInput = 2,
};

} // namespace workbench
