#pragma once

#include "sdk/ToastRecord.h"
#include "sdk/VirtualClock.h"

#include <vector>

namespace workbench {

// Toasts as the game draws them: a box of the asked size with the title and the message,
// stacked upwards from the window's bottom right corner, each for its display time on the
// workbench clock.
void drawToasts(const std::vector<sim::ToastRecord>& toasts, sim::Millis now);

} // namespace workbench
