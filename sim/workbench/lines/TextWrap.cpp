#include "TextWrap.h"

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

} // namespace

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
    if (!line.empty() || lines.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace workbench
