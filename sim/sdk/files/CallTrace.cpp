/*
 * Passes each traced call to one observer shared by the whole program; setting another replaces
 * it, and an empty one stops tracing.
 */
#include "CallTrace.h"

#include "SystemFiles.h"

#include <utility>

namespace sim::files {
namespace {

CallObserver& observer() {
    static CallObserver theObserver;
    return theObserver;
}

} // namespace

void observeCalls(CallObserver newObserver) {
    observer() = std::move(newObserver);
}

void traceCall(std::string_view call, const std::filesystem::path& path) {
    if (observer()) {
        observer()(call, path);
    }
}

} // namespace sim::files
