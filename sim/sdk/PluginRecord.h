#pragma once

#include "pluginsdk/OpaqueHostRecords.h"

namespace sim {
class PluginServices;
}

// One loaded plugin as the host sees it: the owner of its hooks, commands and timers, and what
// its wrappers reach.
struct Brenwicke::PluginRecord {
    sim::PluginServices* services;
};
