#pragma once

#include "host/PluginHost.h"
#include "sdk/VirtualClock.h"

#include <filesystem>
#include <string>
#include <vector>

namespace workbench {

// What is done in the window, played at the host and kept as scenario lines, so that
// `quillmere-host run` on the saved lines gives the timeline the window showed. Time passes only
// through `wait` lines, played and kept like any other.
class GuiSession {
public:
    explicit GuiSession(sim::PluginHost& host);

    // Plays one line (after the time that passed up to `now`); a line that is understood is kept.
    // Throws sim::ScenarioError for one that is not, and then keeps nothing of it.
    void play(const std::string& line, sim::Millis now);
    // The player clicked a check box of the settings page in the window itself: kept and shown
    // as a click line before the page, drawn next, carries it out.
    void clicked(const std::string& label, sim::Millis now);
    // Lets the clock run on to `now` with a wait line, if it is behind.
    void catchUp(sim::Millis now);

    const std::vector<std::string>& lines() const { return lines_; }
    // Writes the lines as a scenario file; throws std::runtime_error with the reason.
    void save(const std::filesystem::path& file) const;

private:
    sim::PluginHost& host_;
    std::vector<std::string> lines_;
};

} // namespace workbench
