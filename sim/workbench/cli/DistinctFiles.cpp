/*
 * Refuses a command whose output would land on a file it also plays or writes under another role.
 * Names are compared by the file they lead to, not by spelling, and the first clash throws.
 */
#include "DistinctFiles.h"

#include "InputError.h"
#include "host/Printable.h"

#include "store/files/Utf8Path.h"

namespace workbench {
namespace {

// Whether two names name one file, also where neither exists yet.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // With an error code, a missing file gives false instead of an exception, and the resolved
    // names below decide.
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    const auto real = [](const std::filesystem::path& path) {
        std::error_code ignored;
        return std::filesystem::weakly_canonical(path, ignored);
    };
    return real(a) == real(b);
}

} // namespace

void requireDistinctFiles(const std::vector<NamedOutput>& outputs,
                          const std::vector<std::filesystem::path>& played) {
    for (auto output = outputs.begin(); output != outputs.end(); ++output) {
        if (!output->file) {
            continue;
        }
        auto others = played;
        // Starting after the current output compares each pair of outputs once and no output with
        // itself.
        for (auto later = output + 1; later != outputs.end(); ++later) {
            if (later->file) {
                others.push_back(*later->file);
            }
        }
        for (const auto& other : others) {
            // Standard input is no file on disk, so it cannot clash.
            if (other != "-" && sameFile(*output->file, other)) {
                throw InputError(sim::printable(sim::files::textOf(*output->file)) +
                                 " is named as " + output->role + " and as " +
                                 sim::printable(sim::files::textOf(other)) +
                                 ", another file to play or to write; nothing was written");
            }
        }
    }
}

} // namespace workbench
