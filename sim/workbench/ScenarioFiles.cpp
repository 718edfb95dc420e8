/*
 * Turns the scenario names from the command line into parsed instructions, with "-" standing for
 * standard input. readScenarioFiles checks the list, then reads and parses one file at a time in
 * the order given. A failure leaves as an exception, so a caller gets either every scenario or
 * none.
 */
#include "ScenarioFiles.h"

#include "InputError.h"

#include "sdk/files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace workbench {
namespace {

std::string readFile(const std::string& name) {
    if (name == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    // A folder opens as a stream on some systems and then reads as empty: say what it is.
    const auto path = sim::files::pathOf(name);
    // A failed check counts as "not a folder", so a missing file goes on to the open below, which
    // reports the system's reason.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw InputError("cannot read " + name + ": it is a folder");
    }
    // Binary mode hands the bytes over unchanged, line endings included.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw InputError("cannot read " + name + ": " + std::strerror(errno));
    }
    std::string text(std::istreambuf_iterator<char>(file), {});
    // The iterators stop in the same way at the end of the file and at a read error; bad() tells
    // the two apart.
    if (file.bad()) {
        throw InputError("cannot read " + name + ": " + std::strerror(errno));
    }
    return text;
}

} // namespace

void addScenarioFilesArgument(CLI::App& command, std::vector<std::string>& files,
                              const char* help) {
    command.add_option("files", files, help)
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::vector<ScenarioFile> readScenarioFiles(const std::vector<std::string>& files) {
    // The first read drains standard input, so a second "-" would find nothing left.
    if (std::count(files.begin(), files.end(), "-") > 1) {
        throw InputError("standard input (-) can be read only once");
    }
    std::vector<ScenarioFile> scenarios;
    for (const auto& name : files) {
        if (name.empty()) {
            throw InputError("a scenario file's name is empty");
        }
        scenarios.push_back({name, sim::readScenario(readFile(name), name)});
    }
    return scenarios;
}

std::vector<std::filesystem::path> scenarioFilePaths(const std::vector<std::string>& files) {
    std::vector<std::filesystem::path> paths;
    for (const auto& name : files) {
        paths.push_back(sim::files::pathOf(name));
    }
    return paths;
}

} // namespace workbench
