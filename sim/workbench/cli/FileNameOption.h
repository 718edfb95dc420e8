#pragma once

#include "store/files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace workbench {

// What every option that names a file checks: that it names one.
inline CLI::Validator nonEmptyFileName() {
    return CLI::Validator(
        [](const std::string& name) { return name.empty() ? "the file name is empty" : ""; }, "",
        "");
}

// An option that names a file, given as UTF-8 text (as every argument is, on every system) and
// made a path as such, never in the system's narrow code page.
inline CLI::Option* addFileNameOption(CLI::App& command, const std::string& name,
                                      std::optional<std::filesystem::path>& file,
                                      const std::string& help) {
    return command
        .add_option_function<std::string>(
            name, [&file](const std::string& text) { file = sim::files::pathOf(text); }, help)
        ->check(nonEmptyFileName());
}

} // namespace workbench
