#include "LoadedPlugin.h"

namespace test {

LoadedPlugin::LoadedPlugin(sim::PluginHost::Options options) : host(kModulePath, options) {
    host.load();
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
    const std::size_t start = timeline.lines().size();
    for (const auto& line : lines) {
        player_.playLine(line);
    }
    if (runOutTimers) {
        world().runOutTimers();
    }
    std::vector<std::string> caused;
    for (std::size_t i = start; i < timeline.lines().size(); ++i) {
        const std::string& line = timeline.lines()[i];
        if (!sim::ScenarioPlayer::isEcho(line)) {
            caused.push_back(line);
        }
    }
    return caused;
}

std::vector<std::string> LoadedPlugin::takeJournal() {
    auto entries = world().journal().entries();
    world().journal().clear();
    return entries;
}

} // namespace test
