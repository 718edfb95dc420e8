/*
 * Walks a folder tree for files with the SDK DLL's name and reports where they are, how many
 * folders were looked through and whether a limit cut the walk short. findFramework() accepts a
 * path that is no folder without testing it; isFramework() does test a file's name, and uses the
 * same walk for folders.
 */
#include "FrameworkSearch.h"

#include "LoadCheck.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace loadcheck {
namespace {

constexpr int kDeepest = 8;
constexpr std::size_t kMostFolders = 20000;

// Only the file's letters are lowered, so kSdkDll itself must be in lower case.
bool namedAsSdk(const std::filesystem::path& file) {
    const auto name = file.filename().u8string();
    const std::u8string sdk(reinterpret_cast<const char8_t*>(kSdkDll));
    return std::equal(name.begin(), name.end(), sdk.begin(), sdk.end(), [](char8_t a, char8_t b) {
        return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    });
}

} // namespace

FrameworkSearch findFramework(const std::filesystem::path& given) {
    FrameworkSearch search;
    std::error_code error;
    if (!std::filesystem::is_directory(given, error)) {
        search.found.push_back(given);
        return search;
    }
    using Options = std::filesystem::directory_options;
    std::filesystem::recursive_directory_iterator walk(given, Options::skip_permission_denied,
                                                       error);
    search.foldersLookedThrough = 1;
    for (const std::filesystem::recursive_directory_iterator end; !error && walk != end;
         walk.increment(error)) {
        // Kept apart from `error`, so a failed query about one entry does not end the walk.
        std::error_code kind;
        if (walk->is_directory(kind) && !walk->is_symlink(kind)) {
            // Entries of the given folder have depth 0, so folders at depth 7 are not entered: at
            // most eight levels are read, the given one included.
            if (walk.depth() + 1 >= kDeepest || search.foldersLookedThrough >= kMostFolders) {
                search.cutShort = true;
                walk.disable_recursion_pending();
            } else {
                ++search.foldersLookedThrough;
            }
        } else if (walk->is_regular_file(kind) && namedAsSdk(walk->path())) {
            search.found.push_back(walk->path());
        }
    }
    std::sort(search.found.begin(), search.found.end());
    return search;
}

bool isFramework(const std::filesystem::path& given) {
    std::error_code error;
    if (std::filesystem::is_regular_file(given, error)) {
        return namedAsSdk(given);
    }
    return std::filesystem::is_directory(given, error) && !findFramework(given).found.empty();
}

} // namespace loadcheck
