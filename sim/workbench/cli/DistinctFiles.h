#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

// A file a command writes, and what it is to the person ("the settings file", "the recording").
struct NamedOutput {
    std::optional<std::filesystem::path> file;
    std::string role;
};

// Throws InputError if a file to write is also a file to play or another file to write: it
// would be written over a file the person meant for something else. Nothing is written then.
void requireDistinctFiles(const std::vector<NamedOutput>& outputs,
                          const std::vector<std::filesystem::path>& played);

} // namespace workbench
