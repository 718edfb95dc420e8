/*
 * Keeps running sums of the line heights, so that the line at a given height is found by binary
 * search.
 */
#include "LineHeights.h"

#include <algorithm>

namespace workbench {

void LineHeights::update(std::size_t count, const Layout& layout, float spacing,
                         const Measure& measure) {
    // tops_ holds one entry more than there are lines: heights 10 and 20 with spacing 2 give 0,
    // 12, 34.
    if (!(layout == layout_) || count < tops_.size() - 1) {
        layout_ = layout;
        tops_.assign(1, 0.0f);
    }
    while (tops_.size() - 1 < count) {
        tops_.push_back(tops_.back() + measure(tops_.size() - 1) + spacing);
    }
}

std::size_t LineHeights::lineAt(float y) const {
    const auto after = std::upper_bound(tops_.begin() + 1, tops_.end(), y);
    return static_cast<std::size_t>(after - (tops_.begin() + 1));
}

} // namespace workbench
