#include "LineDiff.h"

#include <algorithm>
#include <cstdint>

namespace workbench {
namespace {

// The most cells the comparison table of the differing middle may have: 16 MiB of counts.
constexpr std::size_t kMostCells = std::size_t{4} << 20;

enum class Op : char { Same = ' ', Removed = '-', Added = '+' };

struct Edit {
    Op op;
    std::size_t from; // the line of `from` it stands at (for Added, the one after it)
    std::size_t to;   // the same in `to`
};

using Lines = std::vector<std::string>;

// The middle that differs, from its start in each list, by a longest common subsequence.
void editMiddle(const Lines& from, const Lines& to, std::size_t start, std::size_t fromEnd,
                std::size_t toEnd, std::vector<Edit>& edits) {
    const std::size_t n = fromEnd - start;
    const std::size_t m = toEnd - start;
    std::size_t i = 0;
    std::size_t j = 0;
    if (n > 0 && m > 0 && (n + 1) * (m + 1) <= kMostCells) {
        // common[i][j]: the longest run in common of from[start+i..] and to[start+j..]
        std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
        const auto at = [&](std::size_t a, std::size_t b) -> std::uint32_t& {
            return common[a * (m + 1) + b];
        };
        for (std::size_t a = n; a-- > 0;) {
            for (std::size_t b = m; b-- > 0;) {
                at(a, b) = from[start + a] == to[start + b] ? at(a + 1, b + 1) + 1
                                                            : std::max(at(a + 1, b), at(a, b + 1));
            }
        }
        while (i < n && j < m) {
            if (from[start + i] == to[start + j]) {
                edits.push_back({Op::Same, start + i++, start + j++});
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                edits.push_back({Op::Removed, start + i++, start + j});
            } else {
                edits.push_back({Op::Added, start + i, start + j++});
            }
        }
    }
    for (; i < n; ++i) {
        edits.push_back({Op::Removed, start + i, start + j});
    }
    for (; j < m; ++j) {
        edits.push_back({Op::Added, start + n, start + j});
    }
}

std::vector<Edit> editsBetween(const Lines& from, const Lines& to) {
    std::size_t head = 0;
    while (head < from.size() && head < to.size() && from[head] == to[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < from.size() - head && tail < to.size() - head &&
           from[from.size() - 1 - tail] == to[to.size() - 1 - tail]) {
        ++tail;
    }
    std::vector<Edit> edits;
    for (std::size_t i = 0; i < head; ++i) {
        edits.push_back({Op::Same, i, i});
    }
    editMiddle(from, to, head, from.size() - tail, to.size() - tail, edits);
    for (std::size_t k = tail; k > 0; --k) {
        edits.push_back({Op::Same, from.size() - k, to.size() - k});
    }
    return edits;
}

// "-START,COUNT" as unified diffs write it: an empty side names the line before it.
std::string range(char sign, std::size_t first, std::size_t count) {
    return std::string(1, sign) + std::to_string(count == 0 ? first : first + 1) + "," +
           std::to_string(count);
}

} // namespace

std::size_t firstDifference(const Lines& from, const Lines& to) {
    const auto [a, b] = std::mismatch(from.begin(), from.end(), to.begin(), to.end());
    if (a == from.end() && b == to.end()) {
        return 0;
    }
    return static_cast<std::size_t>(a - from.begin()) + 1;
}

Lines unifiedDiff(const Lines& from, const Lines& to, std::size_t context) {
    const auto edits = editsBetween(from, to);
    Lines shown;
    std::size_t at = 0;
    while (true) {
        const auto change =
            std::find_if(edits.begin() + static_cast<std::ptrdiff_t>(at), edits.end(),
                         [](const Edit& e) { return e.op != Op::Same; });
        if (change == edits.end()) {
            return shown;
        }
        // The hunk: from `context` lines before the change to `context` lines after the last
        // change that follows within twice that.
        const auto changeAt = static_cast<std::size_t>(change - edits.begin());
        const std::size_t begin = changeAt > at + context ? changeAt - context : at;
        std::size_t end = changeAt;
        std::size_t unchanged = 0;
        for (std::size_t k = changeAt; k < edits.size() && unchanged <= 2 * context; ++k) {
            if (edits[k].op == Op::Same) {
                ++unchanged;
            } else {
                unchanged = 0;
                end = k + 1;
            }
        }
        end = std::min(edits.size(), end + context);
        std::size_t fromCount = 0;
        std::size_t toCount = 0;
        Lines body;
        for (std::size_t k = begin; k < end; ++k) {
            const auto& edit = edits[k];
            fromCount += edit.op != Op::Added;
            toCount += edit.op != Op::Removed;
            body.push_back(static_cast<char>(edit.op) +
                           (edit.op == Op::Added ? to[edit.to] : from[edit.from]));
        }
        shown.push_back("@@ " + range('-', edits[begin].from, fromCount) + " " +
                        range('+', edits[begin].to, toCount) + " @@");
        shown.insert(shown.end(), body.begin(), body.end());
        at = end;
    }
}

} // namespace workbench
