/*
 * Takes bytes straight from the stream's buffer up to a newline, telling an empty line from the
 * end of input.
 */
#include "PipedLines.h"

#include "host/Scenario.h"

namespace workbench {

std::optional<std::string> readPipedLine(std::istream& in) {
    using Traits = std::istream::traits_type;
    auto* bytes = in.rdbuf();
    std::string line;
    bool any = false;
    for (auto byte = bytes->sbumpc(); !Traits::eq_int_type(byte, Traits::eof());
         byte = bytes->sbumpc()) {
        any = true;
        if (Traits::to_char_type(byte) == '\n') {
            return line;
        }
        // Were the limit 3, sizes 0 to 3 would still append, keeping four bytes.
        if (line.size() <= sim::kLongestScenarioLine) {
            line += Traits::to_char_type(byte);
        }
    }
    in.setstate(std::ios::eofbit);
    return any ? std::optional(line) : std::nullopt;
}

} // namespace workbench
