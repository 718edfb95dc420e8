#pragma once

#include <string>
#include <vector>

namespace workbench {

// What the names given to test stand for: a file for itself, a folder for the *.scenario files
// under it, in the order of their names; and, named so that nothing is skipped in silence, the
// files under a folder that look meant as scenarios but are not named *.scenario.
struct ScenarioFilesFound {
    std::vector<std::string> files;
    std::vector<std::string> nearMisses;
};

// A file named twice (as itself, or in a folder also named) stands once, where first named.
// Throws InputError for a folder that cannot be read or holds no *.scenario file.
ScenarioFilesFound scenarioFilesIn(const std::vector<std::string>& named);

// Whether a file's name looks meant as a scenario's without being one: the extension in another
// case (a.Scenario), a few typing mistakes from it (a.senario), or added to (a.scenario.txt, as
// Notepad saves it). An editor's backup (a.scenario~, a.scenario.bak, .orig, .old, .swp, .tmp)
// is not: it is left alone in silence.
bool looksMeantAsScenario(const std::string& fileName);

} // namespace workbench
