#pragma once

#include "pluginsdk/ApiExport.h"

#include <cstdint>
#include <string>

namespace sim {

// The simulated game's time, in whole milliseconds from the start of a run. Nothing sleeps:
// the clock moves only when the player waits.
using Millis = std::int64_t;

// "12.345": the clock in seconds with three decimals, as the timeline shows it.
BRENWICKE_SDK_API std::string formatSeconds(Millis ms);

// Seconds to milliseconds, rounded to the nearest; negative delays count as none.
BRENWICKE_SDK_API Millis secondsToMillis(double seconds);

} // namespace sim
