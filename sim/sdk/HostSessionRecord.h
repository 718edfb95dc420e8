#pragma once

#include "pluginsdk/OpaqueHostRecords.h"

namespace sim {
class World;
}

// One loaded plugin as the host sees it: the owner of its hooks, commands and timers.
struct Brenwicke::HostSession {
    sim::World* world;
};
