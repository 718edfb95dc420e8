#include "ScenarioFiles.h"

#include "InputError.h"

#include <CLI/CLI.hpp>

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
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
        throw InputError("cannot read " + name + ": it is a folder");
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        throw InputError("cannot read " + name + ": " + std::strerror(errno));
    }
    std::string text(std::istreambuf_iterator<char>(file), {});
    if (file.bad()) {
        throw InputError("cannot read " + name + ": " + std::strerror(errno));
    }
    return text;
}

} // namespace

void addScenarioFilesArgument(CLI::App& command, std::vector<std::string>& files,
                              const char* help) {
    command.add_option("files", files, help)->type_name("FILE");
}

std::vector<std::vector<sim::Instruction>>
readScenarioFiles(const std::vector<std::string>& files) {
    std::vector<std::vector<sim::Instruction>> scenarios;
    for (const auto& name : files) {
        scenarios.push_back(sim::readScenario(readFile(name), name));
    }
    return scenarios;
}

} // namespace workbench
