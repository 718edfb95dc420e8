#include "NearestNames.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace sim {
namespace {

constexpr std::size_t kMostNames = 3;

char folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits from one to the other: letters inserted, deleted, replaced or two side by side swapped,
// case aside. Three rows of the table are enough: a swap looks two rows back.
std::size_t editsBetween(std::string_view a, std::string_view b) {
    std::vector<std::size_t> twoBack(b.size() + 1);
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    std::iota(previous.begin(), previous.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
                folded(a[i - 2]) == folded(b[j - 1])) {
                current[j] = std::min(current[j], twoBack[j - 2] + 1);
            }
        }
        std::swap(twoBack, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// How many mistakes a word of that length may hold and still be taken for a name (an option's
// dashes aside: -x is not a mistake away from -h).
std::size_t mistakesAllowedIn(std::string_view word) {
    const auto letters = word.size() - std::min(word.find_first_not_of('-'), word.size());
    return letters <= 1 ? 0 : letters <= 4 ? 1 : letters <= 8 ? 2 : 3;
}

} // namespace

std::vector<std::string> nearestNames(std::string_view word,
                                      const std::vector<std::string>& known) {
    std::vector<std::pair<std::size_t, std::string>> near;
    const auto allowed = mistakesAllowedIn(word);
    for (const auto& name : known) {
        // A name longer or shorter by more than the mistakes allowed is never near.
        if (std::max(word.size(), name.size()) - std::min(word.size(), name.size()) > allowed) {
            continue;
        }
        const auto edits = editsBetween(word, name);
        if (name != word && edits <= allowed &&
            std::none_of(near.begin(), near.end(),
                         [&](const auto& n) { return n.second == name; })) {
            near.emplace_back(edits, name);
        }
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < near.size() && i < kMostNames; ++i) {
        names.push_back(near[i].second);
    }
    return names;
}

std::string didYouMean(std::string_view word, const std::vector<std::string>& known) {
    const auto names = nearestNames(word, known);
    if (names.empty()) {
        return {};
    }
    std::string sentence = "; did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        sentence += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    return sentence + "?";
}

} // namespace sim
