#pragma once

namespace Brenwicke {

// The host's record of one loaded plugin: what its hooks, commands and timers belong to.
// Opaque to plugins; the manager and game handles the host gives a plugin refer to it.
struct PluginRecord;

// The host's record of one console variable; opaque to plugins.
struct ConsoleVariable;

} // namespace Brenwicke
