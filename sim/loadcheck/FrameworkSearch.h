#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace loadcheck {

// Where a framework's pluginsdk.dll is, given the file itself or a folder it is in or below.
struct FrameworkSearch {
    std::vector<std::filesystem::path> found; // in the order of their paths
    std::size_t foldersLookedThrough = 0;
    bool cutShort = false; // the folder held more than is looked through
};

// Looks for pluginsdk.dll (in any case, as Windows names it) in a folder and the folders below
// it, not through links, and at most so many folders deep or wide that a whole disk given by
// mistake ends soon. A file given is taken as it is.
FrameworkSearch findFramework(const std::filesystem::path& given);

// Whether what a person dropped is a framework to check: a file named pluginsdk.dll, or a
// folder holding one.
bool isFramework(const std::filesystem::path& given);

} // namespace loadcheck
