#pragma once

#include <string>
#include <vector>

namespace workbench {

// How one scenario file went when played as a test.
struct ScenarioResult {
    enum class Outcome { Passed, Failed, Error };
    std::string file;
    Outcome outcome;
    double seconds;
    // For a failure or an error: what is wrong, then the lines that show it.
    std::vector<std::string> lines;
};

// The results as JUnit's XML, which CI systems read: one test suite, a test case a file, a
// failure (an expectation not met) or an error (a file that could not be played) with its
// message.
std::string junitXml(const std::vector<ScenarioResult>& results, double seconds);

} // namespace workbench
