#pragma once

#include <string>
#include <string_view>

namespace sim {

// The text as it may go to a terminal: valid UTF-8 and tabs as they are; every other C0 control,
// DEL and stray byte as \xHH; the C1 controls, the bidirectional embeddings, overrides and
// isolates, and U+FFFE and U+FFFF as \u{HHHH}: a file of junk can neither drive the terminal
// nor turn text around, and the text fits in any XML file.
std::string printable(std::string_view text);

} // namespace sim
