#pragma once

#include "sdk/Timeline.h"
#include "sdk/VirtualClock.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace workbench {

// The lines the Timeline panel shows, as an index: the timeline's entries of the kinds the
// reader lets through, and the window's own lines (errors of typed lines, help) in their place
// in time. The index grows with the lines as they arrive and is built anew only when the
// filter changes, so that a frame makes the text of the lines in view and no others.
class ShownLines {
public:
    // The filters: the timeline's kinds in their order, then errors.
    static constexpr std::size_t kFilters = std::size(sim::kTimelineKinds) + 1;
    static constexpr std::size_t kErrorFilter = kFilters - 1;
    // The window's own lines that are always shown (help).
    static constexpr std::size_t kAlwaysShown = kFilters;

    explicit ShownLines(const sim::Timeline& timeline);

    // A line of the window's own, placed after the entries recorded so far.
    void addOwnLine(std::string text, std::size_t filter);
    // Takes in what arrived since the last call; how many lines it looked at.
    std::size_t update();
    bool shown(std::size_t filter) const { return shown_[filter]; }
    void setShown(std::size_t filter, bool shown);
    bool showsAll() const;

    std::size_t size() const { return index_.size(); }
    // How many times the list was made anew (a filter changed): lines measured before are not
    // the lines listed now.
    std::size_t listings() const { return listings_; }
    std::string text(std::size_t line) const;
    // The filter a shown line passed (kAlwaysShown for help).
    std::size_t filterOf(std::size_t line) const;
    // Every shown line, each ended by a newline.
    std::string allText() const;

private:
    struct OwnLine {
        std::size_t before; // the number of entries recorded when it came
        std::string text;
        std::size_t filter;
    };
    struct Shown {
        bool own;
        std::size_t at; // in the timeline's entries, or in ownLines_
    };
    bool passes(const Shown& line) const;
    void take(const Shown& line);

    const sim::Timeline& timeline_;
    std::vector<OwnLine> ownLines_;
    std::array<bool, kFilters> shown_;
    std::vector<Shown> index_;
    std::size_t entriesTaken_ = 0;
    std::size_t ownTaken_ = 0;
    std::size_t listings_ = 0;
};

// The filter of an entry's kind.
std::size_t filterOf(sim::TimelineKind kind);

} // namespace workbench
