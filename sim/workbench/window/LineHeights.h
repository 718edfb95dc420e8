#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace workbench {

// Where each line of a list of wrapped lines begins, measured once a line: the list draws only
// the lines in view, found by where they begin. The lines are measured anew when the layout they
// were measured in (width, font, which lines are listed) changes, else only those added.
class LineHeights {
public:
    // How tall a line is, by its place in the list.
    using Measure = std::function<float(std::size_t line)>;
    // What the heights depend on besides the lines' texts.
    struct Layout {
        float width;
        const void* font;
        float fontSize;
        std::size_t listing; // changes when the list is made anew (a filter)
        bool operator==(const Layout&) const = default;
    };

    // Measures the lines not yet measured among `count`, each followed by `spacing`.
    void update(std::size_t count, const Layout& layout, float spacing, const Measure& measure);
    // Where a line begins; at `count`, where the list ends.
    float top(std::size_t line) const { return tops_[line]; }
    float total() const { return tops_.back(); }
    // The first line that reaches below y.
    std::size_t lineAt(float y) const;

private:
    std::vector<float> tops_{0.0f};
    Layout layout_{-1.0f, nullptr, 0.0f, 0};
};

} // namespace workbench
