#pragma once

#include "host/Scenario.h"

#include <optional>
#include <string>
#include <vector>

namespace workbench {

// Reads and checks every file ("-" is standard input) before anything is played; says what is
// wrong on standard error and gives nothing at the first file or line that is not understood.
std::optional<std::vector<std::vector<sim::Instruction>>>
readScenarioFiles(const std::vector<std::string>& files);

} // namespace workbench
