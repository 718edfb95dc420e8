/*
 * Keeps a session as scenario lines in the order they took effect. Both play() and clicked() catch
 * the host up to the given time first, so the wait for the time that passed stands before the line
 * it led up to.
 */
#include "GuiSession.h"

#include "host/ScenarioPlayer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace workbench {

GuiSession::GuiSession(sim::PluginHost& host) : host_(host) {}

void GuiSession::catchUp(sim::Millis now) {
    const sim::Millis behind = now - host_.world().now();
    if (behind > 0) {
        // Passing the host's own time ends the recursion: with the host at 1000 and `now` at 1250,
        // the wait covers 250, and the inner catchUp() finds 0 behind.
        play("wait " + sim::formatSeconds(behind), host_.world().now());
    }
}

void GuiSession::play(const std::string& line, sim::Millis now) {
    const auto instruction = sim::readScenarioLine(line); // a bad line changes nothing
    if (!instruction) {
        return;
    }
    catchUp(now);
    sim::ScenarioPlayer(host_).play(*instruction);
    // Kept after playing: if the player throws, the line is left out, though the wait before it
    // stays.
    lines_.push_back(instruction->source);
}

void GuiSession::clicked(const std::string& label, sim::Millis now) {
    catchUp(now);
    const std::string line = "click " + label;
    // Recorded by hand, as no ScenarioPlayer runs for a click made in the window.
    host_.world().timeline().record(sim::TimelineKind::Played, line);
    lines_.push_back(line);
}

void GuiSession::save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "# A session recorded by quillmere-host gui; quillmere-host run plays it again.\n";
    for (const auto& line : lines_) {
        out << line << '\n';
    }
    // Flushed before the check, so that a write failing late, as on a full disk, is seen too.
    out.flush();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
}

} // namespace workbench
