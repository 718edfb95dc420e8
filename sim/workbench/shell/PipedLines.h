#pragma once

#include <istream>
#include <optional>
#include <string>

namespace workbench {

// The next line of input that is not a terminal (a pipe, a file), as bytes, without its newline;
// nothing at the end of the input. Memory stays bounded whatever comes: of a line longer than the
// scenario language takes, one byte more than it takes is kept (so that it is refused as too
// long) and the rest is read past.
std::optional<std::string> readPipedLine(std::istream& in);

} // namespace workbench
