#pragma once

#include "Scenario.h"
#include "sdk/Timeline.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The names the host knows that scenario lines use: a console's words, a variable, a check box's
// label. A line that uses one that does not exist is a typo, and would play or check something
// else than was meant, so a test with it could pass for the wrong reason. Each list is asked for
// only when a line needs it: asking for the labels draws the settings page.
struct KnownNames {
    // Every word the host console has known while this scenario played: a command stays known
    // after the plugin that registered it was unloaded, where typing it is a case to test.
    std::function<std::vector<std::string>()> consoleWords;
    std::function<std::vector<std::string>()> variables;
    // The settings page's check boxes; nothing while no page is shown (a click is then the
    // host's to answer).
    std::function<std::optional<std::vector<std::string>>()> checkBoxLabels;
};

// A console line that starts with a word the console does not know: refused as a typo, or
// answered by the host as the game's console answers it (for tests of the console itself).
enum class UnknownConsoleWords { Refused, AnsweredByTheHost };

// Throws ScenarioError, of kind Refused, for a line that names what the host does not know, with
// the nearest real name. An expect line is refused only while the timeline has never held its
// line: a name the plugin itself got wrong is what a test may pin.
void refuseUnknownNames(const Action& action, const KnownNames& known,
                        const std::vector<TimelineEntry>& held,
                        UnknownConsoleWords consoleWords = UnknownConsoleWords::Refused);

} // namespace sim
