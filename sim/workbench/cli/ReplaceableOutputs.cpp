/*
 * Keeps outputs from overwriting a person's own files. requireReplaceableOrNothingAt reads the
 * first bytes of whatever stands at an output's name and throws unless the OutputKind passed to it
 * recognises them. The kind functions build those tests from a picture's signature, the shape of a
 * control map's lines or the opening of an XML report, and supply the words of the refusal.
 * Nothing is written here, so the check has to run before the output is opened for writing.
 */
#include "ReplaceableOutputs.h"

#include "InputError.h"
#include "host/Printable.h"

#include "store/files/Utf8Path.h"

#include <fstream>

namespace workbench {

void requireReplaceableOrNothingAt(const std::filesystem::path& file, const OutputKind& kind) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    // symlink_status does not follow a link, so a link whose target is missing still counts as
    // something there and ends in the refusal below. When file_size fails it returns the largest
    // value, not 0, so an unknown size is never taken for an empty file.
    if (!std::filesystem::exists(status) || (std::filesystem::is_regular_file(status) &&
                                             std::filesystem::file_size(file, error) == 0)) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string start(kOutputStartLookedAt, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    // Empty files have returned already, so an empty start means that nothing could be read, as
    // with a folder: what cannot be recognised is refused.
    if (start.empty() || !kind.isOwn(start)) {
        throw InputError(sim::printable(sim::files::textOf(file)) + " exists and is not " +
                         kind.name + "; it is left as it is (" + kind.whatToDo + ")");
    }
}

OutputKind pictureKind(bool png) {
    return {[png](std::string_view start) {
                return start.starts_with(png ? std::string_view("\x89PNG\r\n\x1a\n", 8)
                                             : std::string_view("\xFF\xD8\xFF", 3));
            },
            png ? "a PNG picture" : "a JPEG picture", "name another file for the screenshot"};
}

OutputKind controlMapKind() {
    // Every whole line is two numbers and a label, and a file read whole ends with a line's end.
    return {[](std::string_view start) {
                // A start shorter than the limit is the whole file, so "10 20 Play\n30" is refused
                // for its unfinished line. A start that fills the limit may be cut within a line,
                // and the loop leaves that last piece untested.
                if (start.size() < kOutputStartLookedAt && !start.ends_with('\n')) {
                    return false;
                }
                const auto isNumber = [](std::string_view word) {
                    return !word.empty() &&
                           word.find_first_not_of("-.0123456789") == std::string_view::npos;
                };
                for (auto end = start.find('\n'); end != std::string_view::npos;
                     end = start.find('\n')) {
                    const auto line = start.substr(0, end);
                    start.remove_prefix(end + 1);
                    const auto x = line.find(' ');
                    const auto y = x == std::string_view::npos ? x : line.find(' ', x + 1);
                    // In "12 -3.5 Play" x is 2 and y is 7, so the words tested are "12" and "-3.5"
                    // and the label begins at 8. "12 -3.5 " fails, as nothing follows its second
                    // space.
                    if (y == std::string_view::npos || !isNumber(line.substr(0, x)) ||
                        !isNumber(line.substr(x + 1, y - x - 1)) || y + 1 == line.size()) {
                        return false;
                    }
                }
                return true;
            },
            "a control map written by the workbench", "name another file for the control map"};
}

OutputKind junitKind() {
    return {[](std::string_view start) {
                return start.starts_with("<?xml") &&
                       start.find("<testsuite") != std::string_view::npos;
            },
            "a JUnit report", "name another file for the report"};
}

} // namespace workbench
