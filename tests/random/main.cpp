// random-play: plays random sequences of the game's events, settings and commands through the
// loaded module and checks, after every step, properties that must hold whatever the code
// looks like. A failure prints its seed and the scenario that reproduces it.
#include "RandomPlay.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    std::uint64_t sequences = 200;
    std::uint64_t steps = 80;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::uint64_t value = std::strtoull(argv[i + 1], nullptr, 10);
        if (option == "--seed") {
            seed = value;
        } else if (option == "--sequences") {
            sequences = value;
        } else if (option == "--steps") {
            steps = value;
        } else {
            std::fprintf(stderr, "usage: random-play [--seed N] [--sequences N] [--steps N]\n");
            return 2;
        }
    }
    randomplay::Figures figures;
    const auto failures = randomplay::play(seed, sequences, steps, figures);
    std::printf("%llu sequences, %llu steps, %llu match-end and forfeit events, %llu property "
                "checks\n",
                static_cast<unsigned long long>(figures.sequences),
                static_cast<unsigned long long>(figures.steps),
                static_cast<unsigned long long>(figures.events),
                static_cast<unsigned long long>(figures.checks));
    for (const auto& failure : failures) {
        std::printf("FAILED: %s\nseed %llu; this scenario reproduces it:\n",
                    failure.property.c_str(), static_cast<unsigned long long>(failure.seed));
        for (const auto& line : failure.scenario) {
            std::printf("%s\n", line.c_str());
        }
    }
    return failures.empty() ? 0 : 1;
}
