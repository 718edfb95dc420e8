#pragma once

#include <string>
#include <vector>

namespace workbench {

// How one scenario file went when played as a test.
struct ScenarioResult {
    enum class Outcome { Passed, Failed, Error, Skipped };
    std::string file;
    Outcome outcome;
    double seconds;
    // Where the failure or error was found first: the file (a scenario or its timeline) and the
    // line, counted from 1 (0 for the file as a whole).
    std::string whereFile;
    int whereLine = 0;
    // What is wrong, then the lines that show it; then what was done beside the test (a
    // timeline written).
    std::vector<std::string> lines;
};

// The results as JUnit's XML, which CI systems read: one test suite, a test case a file, with
// the file and line of its first failure, a failure (an expectation not met), an error (a file
// that could not be played) or a skip (a file not named as a scenario) with its message. Names
// and texts are escaped as the console shows them, so the report is valid XML whatever bytes
// they hold.
std::string junitXml(const std::vector<ScenarioResult>& results, double seconds);

} // namespace workbench
