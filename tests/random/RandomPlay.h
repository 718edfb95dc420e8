#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace randomplay {

// Counts of one run of random play.
struct Figures {
    std::uint64_t sequences = 0;
    std::uint64_t steps = 0;
    std::uint64_t events = 0; // match-ended and forfeit events
    std::uint64_t checks = 0; // property checks made
};

// A property that did not hold, with what reproduces it.
struct Failure {
    std::uint64_t seed;
    std::string property;
    std::vector<std::string> scenario; // the lines played, the failing one last
};

// Plays `sequences` random sequences of `steps` scenario lines each through the built module
// and the simulated host, checking the properties after every step. Sequence i uses the seed
// `seed + i`. Stops at the first failure.
std::vector<Failure> play(std::uint64_t seed, std::uint64_t sequences, std::uint64_t steps,
                          Figures& figures);

} // namespace randomplay
