#pragma once

#include "VirtualClock.h"
#include "pluginsdk/ApiExport.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The kinds of what happens. Their names, as the text format shows them, are a contract that
// tools and tests read:
//   >        the scenario line being played
//   console  a line the plugin ran on the host console
//   game     a line the plugin sent to the game console
//   toast    "TITLE | MESSAGE"
//   cvar     "NAME VALUE" when a registered variable's value changed
//   host     what the host or the game does or says of its own
enum class TimelineKind { Played, Console, Game, Toast, Cvar, Host };
// Every kind, in the order the list above gives them.
inline constexpr TimelineKind kTimelineKinds[] = {TimelineKind::Played, TimelineKind::Console,
                                                  TimelineKind::Game,   TimelineKind::Toast,
                                                  TimelineKind::Cvar,   TimelineKind::Host};

BRENWICKE_SDK_API std::string_view nameOf(TimelineKind kind);

// One thing that happened: when, what kind, and its text.
struct BRENWICKE_SDK_API TimelineEntry {
    Millis at;
    TimelineKind kind;
    std::string text;

    // The entry as the timeline's text shows it: "<seconds> <kind> <text>", e.g.
    // "0.100 console queue". This is the one place that format is written.
    std::string line() const;
    bool operator==(const TimelineEntry&) const = default;
};

// What happened, in order.
class BRENWICKE_SDK_API Timeline {
public:
    using Sink = std::function<void(const TimelineEntry& entry)>;

    explicit Timeline(const Millis& clock) : clock_(clock) {}

    void record(TimelineKind kind, std::string_view text);

    const std::vector<TimelineEntry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    // The entries from the `index`th on (nothing if there are not that many).
    std::span<const TimelineEntry> entriesSince(std::size_t index) const;
    // Those of the entries from the `index`th on that are of one of the kinds.
    std::vector<TimelineEntry> entriesOfKinds(std::initializer_list<TimelineKind> kinds,
                                              std::size_t index = 0) const;
    // Every entry as a line of text.
    std::vector<std::string> lines() const;
    void clear() { entries_.clear(); }

    // Also hands every new entry to `sink` as it is recorded (the workbench prints them live).
    void setSink(Sink sink) { sink_ = std::move(sink); }

private:
    const Millis& clock_;
    std::vector<TimelineEntry> entries_;
    Sink sink_;
};

// The entries as lines of text.
BRENWICKE_SDK_API std::vector<std::string> linesOf(std::span<const TimelineEntry> entries);

} // namespace sim
