#pragma once

#include "host/PluginHost.h"
#include "host/ProgramLocation.h"
#include "host/ScenarioPlayer.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// The module under test and the SDK library, as built beside the tests.
inline const std::string kModulePath = sim::besideProgram(QUILLMERE_MODULE_FILE);
inline const std::string kSdkLibraryPath = sim::besideProgram(PLUGINSDK_FILE);

// A simulated host with the built Quillmere module loaded, played with scenario lines.
class LoadedPlugin {
public:
    explicit LoadedPlugin(sim::PluginHost::Options options = {});

    // Plays the lines, then runs the clock on until no timer is pending. Returns the timeline
    // lines they caused (the "> " echoes left out).
    std::vector<std::string> play(std::initializer_list<std::string_view> lines);
    // The same without running the clock on afterwards: pending timers stay pending.
    std::vector<std::string> playNow(const std::vector<std::string>& lines);

    // The SDK calls the plugin made since the last call, e.g. "executeCommand queue 1".
    std::vector<std::string> takeJournal();

    sim::World& world() { return host.world(); }

    sim::PluginHost host;

private:
    std::vector<std::string> playLines(const std::vector<std::string>& lines, bool runOutTimers);

    sim::ScenarioPlayer player_{host};
};

} // namespace test
