#pragma once

#include "sdk/ToastRecord.h"
#include "sdk/VirtualClock.h"

#include <vector>

struct ImVec2;

namespace workbench {

// Toasts as the game draws them: a box of the asked size with the title and the message, each
// for its display time on the workbench clock. They stack up from the bottom right of the
// area given (the timeline's list), newest lowest, never above it: the oldest go first when
// they do not all fit. Each is a window of its own, so that a click on one goes to no control
// under it.
void drawToasts(const std::vector<sim::ToastRecord>& toasts, sim::Millis now, const ImVec2& areaMin,
                const ImVec2& areaMax);

} // namespace workbench
