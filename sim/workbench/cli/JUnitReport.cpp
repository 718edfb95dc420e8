/*
 * Builds the whole XML report as one string, from results already gathered: a suite element with
 * the totals, then a case for each result in the order given. Texts and values from outside pass
 * through one escaping function, either as an attribute or as element text. Nothing is written to
 * a file here; the caller gets the string.
 */
#include "JUnitReport.h"

#include "host/Printable.h"

#include <algorithm>
#include <cstdio>

namespace workbench {
namespace {

// Text as the console shows it (no control character, no byte that is not UTF-8), with XML's
// special characters as entities; in an attribute, tabs too, which XML would turn into blanks.
std::string xmlText(const std::string& text, bool attribute) {
    // Each character is looked at once, so the ampersand of an entity just added is not escaped
    // again: "a<b" becomes "a&lt;b". The bytes of a longer UTF-8 character match no case and pass
    // unchanged.
    std::string out;
    for (const char c : sim::printable(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string attribute(const char* name, const std::string& value) {
    // The leading space lets calls be chained right after an element's name. Only the value is
    // escaped, so the name must already be valid XML.
    return std::string(" ") + name + "=\"" + xmlText(value, true) + "\"";
}

std::string secondsText(double seconds) {
    char text[32];
    // Three decimals, so 1.5 seconds reads "1.500".
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

const char* elementOf(ScenarioResult::Outcome outcome) {
    switch (outcome) {
    case ScenarioResult::Outcome::Failed:
        return "failure";
    case ScenarioResult::Outcome::Error:
        return "error";
    case ScenarioResult::Outcome::Skipped:
        return "skipped";
    case ScenarioResult::Outcome::Passed:
        break;
    }
    // Null stands for a passed case, which has no child element.
    return nullptr;
}

} // namespace

std::string junitXml(const std::vector<ScenarioResult>& results, double seconds) {
    // Counts are taken per outcome, while "tests" is the number of all results, skipped ones
    // included.
    const auto count = [&](ScenarioResult::Outcome outcome) {
        return std::to_string(std::count_if(results.begin(), results.end(),
                                            [&](const auto& r) { return r.outcome == outcome; }));
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuite" + attribute("name", "quillmere-host test") +
           attribute("tests", std::to_string(results.size())) +
           attribute("failures", count(ScenarioResult::Outcome::Failed)) +
           attribute("errors", count(ScenarioResult::Outcome::Error)) +
           attribute("skipped", count(ScenarioResult::Outcome::Skipped)) +
           attribute("time", secondsText(seconds)) + ">\n";
    for (const auto& result : results) {
        xml += "  <testcase" + attribute("classname", "scenario") + attribute("name", result.file) +
               attribute("file", result.whereFile.empty() ? result.file : result.whereFile);
        if (result.whereLine > 0) {
            xml += attribute("line", std::to_string(result.whereLine));
        }
        // The opening tag is still unfinished here: a passed case closes it at once, any other
        // goes on to hold a child element.
        xml += attribute("time", secondsText(result.seconds));
        const char* element = elementOf(result.outcome);
        if (!element) {
            xml += "/>\n";
            continue;
        }
        std::string body;
        for (const auto& line : result.lines) {
            body += xmlText(line, false) + "\n";
        }
        // The first line serves as the message and is repeated in the body, which holds all the
        // lines. A result without lines gets an empty message.
        xml += ">\n    <" + std::string(element) +
               attribute("message", result.lines.empty() ? "" : result.lines.front()) + ">" + body +
               "</" + element + ">\n  </testcase>\n";
    }
    return xml + "</testsuite>\n";
}

} // namespace workbench
