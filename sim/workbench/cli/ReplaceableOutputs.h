#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace workbench {

// How much of a file already at an output's name is looked at.
inline constexpr std::size_t kOutputStartLookedAt = 64 * 1024;

// What an output of the workbench's is, for a file already at its name: whether its first bytes
// (up to kOutputStartLookedAt) are of the kind the workbench writes there, and the kind in words.
struct OutputKind {
    std::function<bool(std::string_view start)> isOwn;
    std::string name;     // "a recording made by the workbench"
    std::string whatToDo; // "name another file to record into"
};

// Throws InputError unless nothing is at `file`, an empty file, or a file of that kind, which
// the workbench may write again: any other file is the person's, and is left as it is.
void requireReplaceableOrNothingAt(const std::filesystem::path& file, const OutputKind& kind);

// A picture (PNG, or else JPEG), and a control map ("X Y LABEL" lines).
OutputKind pictureKind(bool png);
OutputKind controlMapKind();
// A JUnit report (an XML file with a test suite in it).
OutputKind junitKind();

} // namespace workbench
