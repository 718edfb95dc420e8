#pragma once

namespace workbench {

// The built-in scenario that `run` plays when given no file.
extern const char* const kDemoScenario;

} // namespace workbench
