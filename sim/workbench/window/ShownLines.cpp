/*
 * Merges the timeline's entries and the window's own lines into one filtered index, which holds
 * positions and not text. Two cursors, entriesTaken_ and ownTaken_, remember how far update() has
 * come, so a call looks only at what is new.
 */
#include "ShownLines.h"

#include "TimelineText.h"

#include <algorithm>

namespace workbench {

// The kind's position in kTimelineKinds; a kind not listed there would come out as kErrorFilter,
// which is one past the last.
std::size_t filterOf(sim::TimelineKind kind) {
    return static_cast<std::size_t>(
        std::find(std::begin(sim::kTimelineKinds), std::end(sim::kTimelineKinds), kind) -
        std::begin(sim::kTimelineKinds));
}

ShownLines::ShownLines(const sim::Timeline& timeline) : timeline_(timeline) {
    shown_.fill(true);
}

void ShownLines::addOwnLine(std::string text, std::size_t filter) {
    ownLines_.push_back({timeline_.size(), std::move(text), filter});
}

bool ShownLines::passes(const Shown& line) const {
    const std::size_t filter = line.own ? ownLines_[line.at].filter
                                        : workbench::filterOf(timeline_.entries()[line.at].kind);
    // kAlwaysShown is one past the end of shown_, so it has to be tested before the lookup.
    return filter == kAlwaysShown || shown_[filter];
}

void ShownLines::take(const Shown& line) {
    if (passes(line)) {
        index_.push_back(line);
    }
}

// With three entries and an own line whose `before` is 2, the order is entry 0, entry 1, the own
// line, entry 2.
std::size_t ShownLines::update() {
    const auto& entries = timeline_.entries();
    std::size_t looked = 0;
    while (entriesTaken_ < entries.size() || ownTaken_ < ownLines_.size()) {
        // A line of the window's own comes before the entries recorded after it.
        if (ownTaken_ < ownLines_.size() && ownLines_[ownTaken_].before <= entriesTaken_) {
            take({true, ownTaken_++});
        } else if (entriesTaken_ < entries.size()) {
            take({false, entriesTaken_++});
        } else {
            take({true, ownTaken_++});
        }
        ++looked;
    }
    return looked;
}

// Both cursors go back to the start so that update() merges all lines again under the new filter;
// the raised listings_ tells callers that line numbers they kept no longer hold.
void ShownLines::setShown(std::size_t filter, bool shown) {
    if (shown_[filter] == shown) {
        return;
    }
    shown_[filter] = shown;
    ++listings_;
    index_.clear();
    entriesTaken_ = 0;
    ownTaken_ = 0;
    update();
}

bool ShownLines::showsAll() const {
    return std::all_of(shown_.begin(), shown_.end(), [](bool shown) { return shown; });
}

std::string ShownLines::text(std::size_t line) const {
    const Shown& shown = index_[line];
    return shown.own ? ownLines_[shown.at].text : timelineLineOf(timeline_.entries()[shown.at]);
}

std::size_t ShownLines::filterOf(std::size_t line) const {
    const Shown& shown = index_[line];
    return shown.own ? ownLines_[shown.at].filter
                     : workbench::filterOf(timeline_.entries()[shown.at].kind);
}

std::string ShownLines::allText() const {
    std::string text;
    for (std::size_t line = 0; line < index_.size(); ++line) {
        text += this->text(line) + "\n";
    }
    return text;
}

} // namespace workbench
