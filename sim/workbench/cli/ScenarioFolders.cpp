/*
 * Turns the names given on a command line into the list of scenario files to play. Folders are
 * walked with their subfolders, and each file found is sorted into scenarios, near misses or files
 * passed over. The collected list is then thinned so that a file reached by several names stays
 * only at its first place. Files are not opened here: a name that is no folder goes through as
 * given, even if nothing is there.
 */
#include "ScenarioFolders.h"

#include "InputError.h"

#include "sdk/NearestNames.h"
#include "store/files/Utf8Path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace workbench {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".scenario";

std::string lowered(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which the bytes of a UTF-8 name can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool looksMeantAsScenario(const std::string& fileName) {
    // An editor's backup or swap file is the person's, left alone: a.scenario~, a.scenario.bak.
    const std::string name = lowered(fileName);
    // Tested before the extension, or a.scenario.bak would pass below as a name added to.
    for (const std::string_view backup :
         {"~", ".bak", ".orig", ".old", ".swp", ".tmp", ".backup"}) {
        if (name.ends_with(backup)) {
            return false;
        }
    }
    const auto at = name.find(kExtension);
    // For "a.scenario.txt" `at` is 1 and 14 is more than 1 + 9, so something follows the
    // extension. "a.scenario" is exactly 10 long and falls through. Lowering keeps the length, so
    // positions in `name` hold for `fileName` too.
    if (at != std::string::npos && at > 0 && fileName.size() > at + kExtension.size()) {
        return true; // added to: a.scenario.txt
    }
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return false;
    }
    const auto extension = fileName.substr(dot + 1);
    // The extension keeps its case here: "scenario" itself is no near miss, while "Scenario"
    // differs and goes on to the comparison with nearby names.
    return extension != kExtension.substr(1) &&
           !sim::nearestNames(kExtension.substr(1), {extension}).empty();
}

namespace {

// What the names stand for, each as given: a file for itself, a folder for its files.
ScenarioFilesFound collectedFrom(const std::vector<std::string>& named) {
    ScenarioFilesFound found;
    for (const auto& name : named) {
        const auto path = sim::files::pathOf(name);
        std::error_code error;
        if (name == "-" || !fs::is_directory(path, error)) {
            found.files.push_back(name);
            continue;
        }
        std::vector<std::string> files;
        std::vector<std::string> nearMisses;
        // A failure to open or step through a folder ends the loop and is thrown below, so a
        // partly read folder is never taken for a whole one. An error from is_regular_file does
        // not last: the increment after `continue` sets `error` anew. Links to folders are not
        // followed, which is the iterator's default.
        for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
             it.increment(error)) {
            if (!it->is_regular_file(error)) {
                continue;
            }
            const auto file = sim::files::textOf(it->path());
            if (it->path().extension() == kExtension) {
                files.push_back(file);
            } else if (looksMeantAsScenario(sim::files::textOf(it->path().filename()))) {
                nearMisses.push_back(file);
            }
        }
        if (error) {
            throw InputError("cannot read the folder " + name + ": " + error.message());
        }
        if (files.empty()) {
            throw InputError(name + " holds no .scenario file" +
                             (nearMisses.empty()
                                  ? std::string()
                                  : " (" + nearMisses.front() + " is not named *.scenario)"));
        }
        // The iterator gives files in no set order; sorting makes each run alike. It is done
        // folder by folder, so the names given keep their own order.
        std::sort(files.begin(), files.end());
        std::sort(nearMisses.begin(), nearMisses.end());
        found.files.insert(found.files.end(), files.begin(), files.end());
        found.nearMisses.insert(found.nearMisses.end(), nearMisses.begin(), nearMisses.end());
    }
    return found;
}

// The file a name stands for, whichever way it is named (a.scenario, ./a.scenario, through a
// folder), so that a file named twice is played once.
fs::path identityOf(const std::string& name) {
    std::error_code error;
    // Resolves links and dots, and accepts a path whose end does not exist, so a missing file can
    // be compared as well. If even that fails, the path as written stands for the file.
    const auto path = fs::weakly_canonical(sim::files::pathOf(name), error);
    return error ? sim::files::pathOf(name) : path;
}

} // namespace

ScenarioFilesFound scenarioFilesIn(const std::vector<std::string>& named) {
    ScenarioFilesFound found = collectedFrom(named);
    std::vector<fs::path> seen;
    // The predicate remembers what it has seen, going from front to back, so the first mention
    // stays. Given the folder t and then t/a.scenario, the second mention is dropped. "-" is no
    // path and is kept each time.
    std::erase_if(found.files, [&](const std::string& file) {
        if (file == "-") {
            return false;
        }
        const auto identity = identityOf(file);
        if (std::find(seen.begin(), seen.end(), identity) != seen.end()) {
            return true;
        }
        seen.push_back(identity);
        return false;
    });
    return found;
}

} // namespace workbench
