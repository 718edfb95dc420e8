/*
 * Lays out help as lines of text, for the scenario language and for other rows of usage and
 * meaning. Each row passes through addRow, which picks one of three forms: tab-separated for a
 * table, two columns when the width allows, or the meaning indented under its usage.
 */
#include "LanguageHelp.h"

#include "TextWrap.h"

#include <algorithm>

namespace workbench {
namespace {

// Stands in for a missing width: 1048576 columns, so ordinary help text stays on one line.
constexpr int kUnwrapped = 1 << 20;

void addRow(std::vector<std::string>& lines, const sim::ScenarioKeyword::Form& form,
            const HelpLayout& layout) {
    // A table ignores the columns, leaving the wrapping to whoever draws it.
    if (layout.table) {
        lines.push_back(form.usage + "\t" + form.meaning);
        return;
    }
    constexpr int kUsageColumn = 38;
    constexpr int kNarrowestMeaning = 30;
    const int width = layout.columns.value_or(kUnwrapped);
    // The meaning starts after 41 characters and needs at least 30, so 71 columns is the narrowest
    // two-column layout; at 80 it gets 39.
    if (width - kUsageColumn - 3 >= kNarrowestMeaning) {
        const auto meaning = wrapWords(form.meaning, width - kUsageColumn - 3);
        std::string first = "  " + form.usage;
        // Pads to 41 characters, or by one blank if the usage is longer: a usage of 45 becomes 47
        // with its indent, then 48, and its meaning starts further right.
        first.resize(std::max<std::size_t>(first.size() + 1, kUsageColumn + 3), ' ');
        lines.push_back(first + meaning.front());
        for (std::size_t i = 1; i < meaning.size(); ++i) {
            lines.push_back(std::string(kUsageColumn + 3, ' ') + meaning[i]);
        }
        return;
    }
    lines.push_back("  " + form.usage);
    // The floor of 10 keeps the wrapping width positive on a very narrow terminal.
    for (const auto& line : wrapWords(form.meaning, std::max(width - 6, 10))) {
        lines.push_back("      " + line);
    }
}

} // namespace

std::vector<std::string> helpRows(const std::vector<sim::ScenarioKeyword::Form>& rows,
                                  const HelpLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        addRow(lines, row, layout);
    }
    return lines;
}

std::vector<std::string> paragraph(std::string_view text, const std::optional<int>& columns) {
    return wrapWords(text, columns.value_or(kUnwrapped));
}

std::optional<std::vector<std::string>>
languageHelp(std::string_view about, const std::vector<sim::ScenarioKeyword::Form>& extra,
             std::string_view closing, const HelpLayout& layout) {
    const auto* only = about.empty() ? nullptr : sim::findScenarioKeyword(about);
    // An empty word asks for everything; only a word that was given and not found yields nothing.
    if (!about.empty() && !only) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    if (!only) {
        lines = paragraph("Lines understood, one at a time (the same as in scenario files):",
                          layout.columns);
    }
    for (const auto& entry : sim::scenarioKeywords()) {
        // Compares addresses, so findScenarioKeyword must point into the same list that
        // scenarioKeywords returns.
        if (!only || &entry == only) {
            for (const auto& form : entry.forms) {
                addRow(lines, form, layout);
            }
        }
    }
    if (!only) {
        for (const auto& form : extra) {
            addRow(lines, form, layout);
        }
        for (auto& line : paragraph(closing, layout.columns)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace workbench
