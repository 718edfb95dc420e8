/*
 * Loads the module into a simulated host, then plays batches of lines through one shared player
 * and returns what each batch added to the timeline, while the journal gathers separately until it
 * is taken.
 */
#include "LoadedPlugin.h"

namespace test {

LoadedPlugin::LoadedPlugin(sim::PluginHost::Options options) : host(kModulePath, options) {
    host.load();
    // Drops what loading recorded, so the first takeJournal starts after the load.
    host.world().journal().clear();
}

std::vector<std::string> LoadedPlugin::play(std::initializer_list<std::string_view> lines) {
    return playLines({lines.begin(), lines.end()}, true);
}

std::vector<std::string> LoadedPlugin::playNow(const std::vector<std::string>& lines) {
    return playLines(lines, false);
}

std::vector<std::string> LoadedPlugin::playLines(const std::vector<std::string>& lines,
                                                 bool runOutTimers) {
    auto& timeline = world().timeline();
    // Taken before the first line plays, so entries of earlier batches stay out of the result.
    const std::size_t start = timeline.size();
    for (const auto& line : lines) {
        // every console line reaches the host, whose answers these tests check
        player_.playLine(line, sim::UnknownConsoleWords::AnsweredByTheHost);
    }
    if (runOutTimers) {
        // Must precede the read below, or what the timers cause would be missing from the result.
        world().runOutTimers();
    }
    using Kind = sim::TimelineKind;
    return sim::linesOf(timeline.entriesOfKinds(
        {Kind::Console, Kind::Game, Kind::Toast, Kind::Cvar, Kind::Host}, start));
}

std::vector<std::string> LoadedPlugin::takeJournal() {
    // A copy, not a reference: it has to outlive the clear.
    auto entries = world().journal().entries();
    world().journal().clear();
    return entries;
}

} // namespace test
