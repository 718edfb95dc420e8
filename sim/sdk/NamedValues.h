#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// A value of the simulated game and the word that scenarios, help and the window use for it.
// A table of them is a plain array, in the order help lists them.
template <typename Value> struct NamedValue {
    std::string_view word;
    Value value;
};

template <typename Table>
auto valueNamed(const Table& table, std::string_view word)
    -> std::optional<decltype(std::begin(table)->value)> {
    for (const auto& entry : table) {
        if (entry.word == word) {
            return entry.value;
        }
    }
    return std::nullopt;
}

template <typename Table, typename Value>
std::string_view wordFor(const Table& table, const Value& value) {
    for (const auto& entry : table) {
        if (entry.value == value) {
            return entry.word;
        }
    }
    return {};
}

// The words, in the table's order.
template <typename Table> std::vector<std::string> wordsIn(const Table& table) {
    std::vector<std::string> words;
    for (const auto& entry : table) {
        words.emplace_back(entry.word);
    }
    return words;
}

// The words, in the table's order, between `separator`s: "none|leader|member".
template <typename Table> std::string wordsOf(const Table& table, std::string_view separator) {
    std::string words;
    for (const auto& entry : table) {
        words += words.empty() ? "" : separator;
        words += entry.word;
    }
    return words;
}

} // namespace sim
