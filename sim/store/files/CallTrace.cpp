/*
 * Keeps two process-wide callbacks, one told of file calls and one asked beforehand for a fault to
 * put in their way. While a callback is empty, tracing does nothing and faultOf gives a default
 * CallFault.
 */
#include "CallTrace.h"

#include <utility>

namespace sim::files {
namespace {

CallObserver& observer() {
    // Built at first use, so even a call made during static initialization finds it ready.
    static CallObserver theObserver;
    return theObserver;
}

FaultInjector& injector() {
    static FaultInjector theInjector;
    return theInjector;
}

} // namespace

void injectFaults(FaultInjector newInjector) {
    injector() = std::move(newInjector);
}

CallFault faultOf(std::string_view call, const std::filesystem::path& path) {
    return injector() ? injector()(call, path) : CallFault{};
}

void observeCalls(CallObserver newObserver) {
    observer() = std::move(newObserver);
}

void traceCall(std::string_view call, const std::filesystem::path& path) {
    if (observer()) {
        observer()(call, path);
    }
}

} // namespace sim::files
