// A module built for a POSIX system carries no version resource: its version is in its entry
// record, which info prints.
#include "VersionResource.h"

namespace workbench {

void printVersionResource(const std::string&) {}

} // namespace workbench
