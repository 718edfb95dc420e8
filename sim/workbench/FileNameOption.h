#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace workbench {

// What every option that names a file checks: that it names one.
inline CLI::Validator nonEmptyFileName() {
    return CLI::Validator(
        [](const std::string& name) { return name.empty() ? "the file name is empty" : ""; }, "",
        "");
}

} // namespace workbench
