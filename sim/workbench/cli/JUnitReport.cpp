#include "JUnitReport.h"

#include <algorithm>
#include <cstdio>

namespace workbench {
namespace {

// Text made safe for XML: its five special characters as entities, and control characters that
// XML 1.0 cannot hold at all as the replacement character.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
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
        default:
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r') {
                out += "\xEF\xBF\xBD";
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

} // namespace

std::string junitXml(const std::vector<ScenarioResult>& results, double seconds) {
    const auto count = [&](ScenarioResult::Outcome outcome) {
        return std::to_string(std::count_if(results.begin(), results.end(),
                                            [&](const auto& r) { return r.outcome == outcome; }));
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuite name=\"quillmere-host test\" tests=\"" + std::to_string(results.size()) +
           "\" failures=\"" + count(ScenarioResult::Outcome::Failed) + "\" errors=\"" +
           count(ScenarioResult::Outcome::Error) + "\" skipped=\"0\" time=\"" +
           secondsText(seconds) + "\">\n";
    for (const auto& result : results) {
        xml += "  <testcase classname=\"scenario\" name=\"" + escaped(result.file) + "\" time=\"" +
               secondsText(result.seconds) + "\"";
        if (result.outcome == ScenarioResult::Outcome::Passed) {
            xml += "/>\n";
            continue;
        }
        const char* element =
            result.outcome == ScenarioResult::Outcome::Failed ? "failure" : "error";
        std::string body;
        for (const auto& line : result.lines) {
            body += line + "\n";
        }
        xml += ">\n    <" + std::string(element) + " message=\"" +
               escaped(result.lines.empty() ? "" : result.lines.front()) + "\">" + escaped(body) +
               "</" + element + ">\n  </testcase>\n";
    }
    return xml + "</testsuite>\n";
}

} // namespace workbench
