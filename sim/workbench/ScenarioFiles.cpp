#include "ScenarioFiles.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace workbench {
namespace {

std::optional<std::string> readFile(const std::string& name) {
    if (name == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::optional<std::vector<std::vector<sim::Instruction>>>
readScenarioFiles(const std::vector<std::string>& files) {
    std::vector<std::vector<sim::Instruction>> scenarios;
    for (const auto& name : files) {
        const auto text = readFile(name);
        if (!text) {
            std::fprintf(stderr, "quillmere-host: cannot read %s\n", name.c_str());
            return std::nullopt;
        }
        try {
            scenarios.push_back(sim::readScenario(*text, name));
        } catch (const sim::ScenarioError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return std::nullopt;
        }
    }
    return scenarios;
}

} // namespace workbench
