#pragma once

#include "ScenarioFiles.h"

namespace workbench {

// The built-in scenario that `run` plays when given no file.
extern const char* const kDemoScenario;

// The demo, read as a scenario file named "demo".
ScenarioFile demoScenario();

} // namespace workbench
