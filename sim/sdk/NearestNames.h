#pragma once

#include "pluginsdk/ApiExport.h"

#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The known names nearest to a word that is none of them, for "did you mean" answers: those a
// few typing mistakes away (a letter missing, extra, wrong, or two swapped; case aside; for a
// single letter, only case), the nearest first, at most three; nothing when none is that near.
BRENWICKE_SDK_API std::vector<std::string> nearestNames(std::string_view word,
                                                        const std::vector<std::string>& known);

// "; did you mean NAME?" (or "A or B?") to end a sentence about an unknown word, or nothing when
// no known name is near it.
BRENWICKE_SDK_API std::string didYouMean(std::string_view word,
                                         const std::vector<std::string>& known);

} // namespace sim
