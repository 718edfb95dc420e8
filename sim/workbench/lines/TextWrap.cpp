/*
 * Wraps text at blanks to a width counted in UTF-8 letters. Each line of the input is split into a
 * head, which stays as it is, and a text, which wrapWords cuts to the columns left beside the
 * head; further lines are indented by the head's width. A line that already fits passes through
 * with its spacing untouched, while wrapped text has its runs of blanks reduced to one.
 */
#include "TextWrap.h"

#include <algorithm>

namespace workbench {
namespace {

// Columns of UTF-8 text: every byte but a continuation byte starts a letter.
int columnsOf(std::string_view text) {
    int columns = 0;
    for (const char c : text) {
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return columns;
}

constexpr int kNarrowestText = 24; // beside a name, before it goes under the name instead
constexpr std::size_t kIndentUnderName = 6;

// The text wrapped after `head`, its further lines starting under its start.
void addHanging(std::string& out, std::string_view head, std::string_view text, int width) {
    // wrapWords returns at least one line, even for empty text, so front() is valid.
    const auto lines = wrapWords(text, width - columnsOf(head));
    out += std::string(head) + lines.front() + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        out += std::string(static_cast<std::size_t>(columnsOf(head)), ' ') + lines[i] + "\n";
    }
}

void wrapHangingLine(std::string& out, std::string_view line, int width) {
    if (columnsOf(line) <= width) {
        out += std::string(line) + "\n";
        return;
    }
    const auto start = std::min(line.find_first_not_of(' '), line.size());
    // Two blanks in a row end the name; a single one belongs to it. In "  --name VALUE   what it
    // does", start is 2, gap is 14 and text is 17.
    const auto gap = line.find("  ", start);
    const auto text =
        gap == std::string_view::npos ? std::string_view::npos : line.find_first_not_of(' ', gap);
    if (text == std::string_view::npos) { // a paragraph
        addHanging(out, line.substr(0, start), line.substr(start), width);
    } else if (width - static_cast<int>(text) >= kNarrowestText) {
        addHanging(out, line.substr(0, text), line.substr(text), width);
    } else {
        // At a width of 40 with the text at 17, 23 columns are left, one short of kNarrowestText,
        // so the text goes under the name, at column 2 + 6 = 8.
        out += std::string(line.substr(0, gap)) + "\n";
        addHanging(out, std::string(start + kIndentUnderName, ' '), line.substr(text), width);
    }
}

} // namespace

std::string wrapHangingLines(std::string_view text, int width) {
    std::string out;
    while (!text.empty()) {
        const auto end = text.find('\n');
        wrapHangingLine(out, text.substr(0, end), width);
        // A newline at the very end adds no empty line, and a last line without one still gets it.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return out;
}

std::vector<std::string> wrapWords(std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string line;
    int used = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        const auto end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        const int columns = columnsOf(word);
        // The 1 is the blank before the word. A word wider than the width is still placed on an
        // empty line, so the loop moves on.
        if (!line.empty() && used + 1 + columns > width) {
            lines.push_back(std::move(line));
            line.clear();
            used = 0;
        }
        if (!line.empty()) {
            line += ' ';
            ++used;
        }
        line += word;
        used += columns;
        at = end;
    }
    // Empty or all-blank text gives one empty line, which addHanging relies on.
    if (!line.empty() || lines.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace workbench
