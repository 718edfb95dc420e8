#pragma once

#include "ScenarioFiles.h"

namespace workbench {

// The built-in scenario that `run` plays when given no file.
extern const char* const kDemoScenario;

// The demo, read as a scenario file named "demo".
ScenarioFile demoScenario();

// The demo plays from the default settings and neither reads nor writes a settings file, so that
// it shows the same timeline whatever is saved and leaves the user's settings as they were. What
// is said of that where the demo is played.
extern const char* const kDemoSavesNothing;

} // namespace workbench
