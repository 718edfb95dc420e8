/*
 * Turns the text of a shared history file into lines and back again. Reading and adding use the
 * same parser, so adding to a file in the line editor's format rewrites it as plain lines, without
 * the header and with the escapes decoded. An add parses, appends and trims inside one change of
 * the shared file, working on the text that change hands it.
 */
#include "ShellHistory.h"

#include <sstream>

namespace workbench {
namespace {

// The line editor's own history files start so, and escape some bytes as \ and three octal
// digits (a blank is \040).
constexpr std::string_view kEditorHeader = "_HiStOrY_V2_";

std::string unescape(std::string_view line) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto isOctal = [&](std::size_t at) {
            return at < line.size() && line[at] >= '0' && line[at] <= '7';
        };
        // \040 gives 0*64 + 4*8 + 0 = 32, a blank. A backslash with fewer than three octal digits
        // after it, and no second backslash, is kept as it stands.
        if (line[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            text += static_cast<char>((line[i + 1] - '0') * 64 + (line[i + 2] - '0') * 8 +
                                      (line[i + 3] - '0'));
            i += 3;
        } else if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
            text += '\\';
            ++i;
        } else {
            text += line[i];
        }
    }
    return text;
}

std::vector<std::string> linesOf(const std::optional<std::string>& text) {
    std::vector<std::string> lines;
    std::istringstream in(text.value_or(""));
    std::string line;
    bool editorFormat = false;
    while (std::getline(in, line)) {
        // Only the first line can be the header; the same text further down is an ordinary line.
        if (lines.empty() && !editorFormat && line == kEditorHeader) {
            editorFormat = true;
            continue;
        }
        lines.push_back(editorFormat ? unescape(line) : line);
    }
    return lines;
}

} // namespace

ShellHistory::ShellHistory(std::filesystem::path file, std::size_t limit,
                           std::chrono::milliseconds patience)
    : file_(std::move(file),
            {"a history file", std::uintmax_t{1} << 24, patience,
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write}),
      limit_(limit) {}

std::vector<std::string> ShellHistory::lines() const {
    return linesOf(file_.read());
}

void ShellHistory::add(const std::string& line) {
    file_.change([&](const std::optional<std::string>& now) {
        auto lines = linesOf(now);
        lines.push_back(line);
        // With a limit of 1000 and 1001 lines, first is 1 and the oldest line goes. The sizes are
        // unsigned, so they are compared before subtracting, or a short history would wrap around.
        const std::size_t first = lines.size() > limit_ ? lines.size() - limit_ : 0;
        std::string text;
        for (std::size_t i = first; i < lines.size(); ++i) {
            text += lines[i];
            text += '\n';
        }
        return sim::SharedFile::Change{std::move(text)};
    });
}

} // namespace workbench
