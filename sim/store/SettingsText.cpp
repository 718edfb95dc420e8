/*
 * Splits a decoded settings text into lines, reads a setting from each line that is neither blank
 * nor a comment, and rebuilds the text after changes. The constructor fills the line list once;
 * the lookups scan that list, and set() edits it in place or appends to it. Each line holds its
 * raw text beside the parsed name and value, so set() must update both together. The decoded text
 * itself is not edited: text() joins the lines and takes only the encoding and stray end from it.
 */
#include "SettingsText.h"

#include "sdk/SettingValue.h"

#include <algorithm>
#include <set>

namespace sim {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kKept = "; the line is kept as it is";

bool isCommentOrBlank(std::string_view line) {
    // On a line of blanks alone the search gives npos; min turns that into the line's size, since
    // removing more than the view holds is undefined.
    line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    return line.empty() || line.starts_with('#') || line.starts_with("//");
}

// The next line of the text and its end (CRLF, LF, CR, or none at the text's end).
std::pair<std::string_view, std::string_view> nextLine(std::string_view& text) {
    const auto end = text.find_first_of("\r\n");
    const auto line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
        return {line, {}};
    }
    // CRLF is tested first, or its CR would count as an end of its own and each such line would be
    // followed by an empty one. The views returned point at literals, so a Line may keep its end
    // without owning it.
    const std::string_view lineEnd = text.substr(end, 2) == "\r\n" ? "\r\n"
                                     : text[end] == '\n'           ? "\n"
                                                                   : "\r";
    text.remove_prefix(end + lineEnd.size());
    return {line, lineEnd};
}

} // namespace

SettingsText::SettingsText(DecodedText decoded) : decoded_(std::move(decoded)) {
    std::string_view text = decoded_.utf8;
    int number = 0;
    while (!text.empty()) {
        const auto [line, lineEnd] = nextLine(text);
        // Only the first line decides the end for added lines; a text with no line end at all
        // keeps the default LF.
        if (++number == 1 && !lineEnd.empty()) {
            lineEnd_ = lineEnd;
        }
        Line kept{std::string(line), std::nullopt, {}, {}, lineEnd, number};
        if (!isCommentOrBlank(line)) {
            auto read = readSettingLine(line);
            if (read.value) {
                kept.setting.emplace(read.name, std::move(*read.value));
            }
            kept.note = std::move(read.note);
            if (!kept.setting) {
                kept.unreadName = std::move(read.name);
                notices_.push_back({number, read.why + std::string(kKept)});
            }
        }
        lines_.push_back(std::move(kept));
    }
    if (!isUtf16(decoded_.encoding)) {
        if (const auto stray = firstStrayByte(decoded_.utf8); stray != std::string::npos) {
            const auto line =
                1 + std::count(decoded_.utf8.begin(),
                               decoded_.utf8.begin() + static_cast<long>(stray), '\n');
            notices_.push_back(
                {static_cast<int>(line),
                 "the file is not UTF-8 (as an editor's \"ANSI\" saves it): its bytes are read "
                 "and kept as they are; save it as UTF-8 for letters beyond ASCII to read as "
                 "written"});
        }
    } else if (!decoded_.strayEnd.empty()) {
        notices_.push_back(
            {0, "the file ends in a stray byte, half a UTF-16 character; it is kept"});
    }
}

std::map<std::string, std::string, std::less<>> SettingsText::values() const {
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& line : lines_) {
        if (line.setting) {
            values.insert_or_assign(line.setting->first, line.setting->second);
        }
    }
    return values;
}

std::vector<std::pair<std::string, int>> SettingsText::names() const {
    std::vector<std::pair<std::string, int>> names;
    // The views point into the strings of lines_, which stay unchanged for the length of this
    // call.
    std::set<std::string_view> seen;
    for (const auto& line : lines_) {
        if (line.setting && seen.insert(line.setting->first).second) {
            names.emplace_back(line.setting->first, line.number);
        }
    }
    return names;
}

int SettingsText::lineOf(std::string_view name) const {
    int number = 0;
    for (const auto& line : lines_) {
        if (line.setting && line.setting->first == name) {
            number = line.number;
        }
    }
    return number;
}

void SettingsText::set(const std::string& name, const std::string& value) {
    const auto written = writeLine(name, value, isUtf16(decoded_.encoding));
    bool found = false;
    for (auto& line : lines_) {
        if (line.setting && line.setting->first == name) {
            // A line that already holds the value keeps its own spelling, quoted or not.
            // Duplicates are all brought to the new value, so first and last agree.
            if (line.setting->second != value) {
                // An indented line stays indented.
                const auto indent = line.text.substr(0, line.text.find_first_not_of(kBlanks));
                line.text = indent + written + line.note;
                line.setting->second = value;
            }
            found = true;
        }
    }
    if (found) {
        return;
    }
    // A line the person meant for this setting, which could not be read, is the one that
    // changes, so that the file does not hold two lines for it.
    for (auto& line : lines_) {
        // Reached only when no line sets the name. Clearing unreadName and filling setting makes
        // this an ordinary line, which the next set() finds in the first loop.
        if (!line.setting && !line.unreadName.empty() && line.unreadName == name) {
            const auto indent = line.text.substr(0, line.text.find_first_not_of(kBlanks));
            line.text = indent + written;
            line.setting.emplace(name, value);
            line.unreadName.clear();
            return;
        }
    }
    // The number stays 0, so lineOf() gives 0 for an added line too, until the text is read anew.
    lines_.push_back({written, std::make_pair(name, value), {}, {}, lineEnd_});
}

std::string SettingsText::text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text += lines_[i].text;
        // A last line without an end keeps none, unless a line has been added after it.
        const bool last = i + 1 == lines_.size();
        // For example, `a 1` without an end, after b is set to 2, becomes `a 1`, LF, `b "2"`, LF;
        // without the borrowed end both settings would run together on one line.
        text += lines_[i].end.empty() && !last ? lineEnd_ : lines_[i].end;
    }
    return encodeText(text, decoded_.encoding, decoded_.strayEnd);
}

std::string SettingsText::writeLine(const std::string& name, const std::string& value,
                                    bool charactersOnly) {
    return name + " " + quoteSettingValue(value, charactersOnly);
}

} // namespace sim
