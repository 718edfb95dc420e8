/*
 * Cuts console text into words, values, or a head and its rest, all by the same set of blanks.
 * splitWords and the value functions return copies, while trimBlanks and splitHead return views
 * into the caller's text, which must outlive them.
 */
#include "ConsoleLine.h"

#include <algorithm>

namespace sim {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool isBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

} // namespace

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word even with nothing in it: `a "" b` gives three words, the
            // middle one empty.
            inWord = true;
        } else if (isBlank(c) && !quoted) {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string unquoteValue(std::string_view text) {
    text = trimBlanks(text);
    // The size check keeps a lone quote, which is both front and back, as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

std::string quoteValue(std::string_view value) {
    // Only one pair of quotes is ever stripped, so `"a"` is written as `""a""` and reads back with
    // its own quotes.
    const bool plain = !value.empty() && trimBlanks(value).size() == value.size() &&
                       !(value.size() >= 2 && value.front() == '"' && value.back() == '"');
    return plain ? std::string(value) : "\"" + std::string(value) + "\"";
}

HeadAndRest splitHead(std::string_view line) {
    line = trimBlanks(line);
    // Quotes do not group here, unlike in splitWords: `"a b" c` has the head `"a`.
    const auto end = std::find_if(line.begin(), line.end(), isBlank);
    const auto headSize = static_cast<std::size_t>(end - line.begin());
    return {line.substr(0, headSize), trimBlanks(line.substr(headSize))};
}

} // namespace sim
