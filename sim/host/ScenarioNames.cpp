// Which names a scenario line takes from the host, and the sentence for one that is not there.
#include "ScenarioNames.h"

#include "sdk/ConsoleLine.h"
#include "sdk/GameConsole.h"
#include "sdk/NearestNames.h"

#include <algorithm>

namespace sim {
namespace {

std::string listOf(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

// Throws "WHAT "NAME" (KNOWN ARE: a, b, c); did you mean a?" unless the name is known.
void refuseUnless(std::string_view name, const std::vector<std::string>& known,
                  const std::string& what, const std::string& knownAre) {
    if (std::find(known.begin(), known.end(), name) != known.end()) {
        return;
    }
    throw ScenarioError(what + " \"" + std::string(name) + "\" (" + knownAre + ": " +
                        listOf(known) + ")" + didYouMean(name, known));
}

void refuseUnknownConsoleWord(std::string_view line, const KnownNames& known) {
    // Only the first word is looked up; what follows it on the line is not checked here.
    refuseUnless(splitHead(line).head, known.consoleWords(),
                 "the host console has no command or variable", "its words");
}

// Looks through the whole timeline, not just the stretch since the previous expect that the check
// itself will look at.
bool everHeld(const instruction::Expect& expect, const std::vector<TimelineEntry>& held) {
    return std::any_of(held.begin(), held.end(),
                       [&](const TimelineEntry& entry) { return isExpectedLine(expect, entry); });
}

// A line that was held before is let through whatever it names. Otherwise the kind decides which
// list its first word is checked against.
void refuseUnknownInExpect(const instruction::Expect& expect, const KnownNames& known,
                           const std::vector<TimelineEntry>& held) {
    if (everHeld(expect, held)) {
        return;
    }
    switch (expect.kind) {
    case TimelineKind::Played:
        // The text of a played line is a scenario line itself, so it is read and its own names are
        // checked: "expect > click Foo" has Foo looked up among the check boxes. An expect inside
        // an expect comes back here with a shorter text each time, so the recursion ends.
        if (const auto played = readScenarioLine(expect.text)) {
            // never played, so a word unknown now was never answered either
            refuseUnknownNames(played->action, known, held, UnknownConsoleWords::Refused);
        }
        return;
    case TimelineKind::Console:
        refuseUnknownConsoleWord(expect.text, known);
        return;
    case TimelineKind::Game:
        refuseUnless(splitHead(expect.text).head,
                     {std::string(GameConsole::kDisconnect), std::string(GameConsole::kStart)},
                     "the game's console has no command", "it knows");
        return;
    case TimelineKind::Cvar:
        // The first word of such a line's text is taken as the variable's name.
        refuseUnless(splitHead(expect.text).head, known.variables(), "the host has no variable",
                     "its variables");
        return;
    case TimelineKind::Toast:
    case TimelineKind::Host:
        return; // free text
    }
}

} // namespace

// Console, click and expect lines are checked; an action of another kind passes untouched.
// Returning without an exception means the line may be played.
void refuseUnknownNames(const Action& action, const KnownNames& known,
                        const std::vector<TimelineEntry>& held, UnknownConsoleWords consoleWords) {
    if (const auto* console = std::get_if<instruction::Console>(&action)) {
        if (consoleWords == UnknownConsoleWords::Refused) {
            refuseUnknownConsoleWord(console->line, known);
        }
    } else if (const auto* click = std::get_if<instruction::Click>(&action)) {
        // Without a page there are no labels to compare with, so the click goes through and the
        // player reports that there is nothing to click on.
        if (const auto labels = known.checkBoxLabels()) {
            refuseUnless(click->label, *labels, "the settings page has no check box",
                         "its check boxes");
        }
    } else if (const auto* expect = std::get_if<instruction::Expect>(&action)) {
        refuseUnknownInExpect(*expect, known, held);
    }
}

} // namespace sim
