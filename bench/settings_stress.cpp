// settings-stress: several programs saving into one settings file at once, as many shells and
// windows of one user may. Reports how long the longest single save waited, and checks that
// every program's every last change is in the file.
// Usage: settings-stress [PROGRAMS [SAVES]]   (8 programs of 300 saves each by default)
#include "sdk/SavedSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One program's saves: each a change of its own variable. Writes its longest save, in
// microseconds, to `report`.
int savesOf(const fs::path& file, int program, int saves, int report) {
    sim::SavedSettings settings(file);
    long long longest = 0;
    for (int save = 0; save < saves; ++save) {
        const auto start = Clock::now();
        settings.store("program" + std::to_string(program), std::to_string(save));
        longest = std::max<long long>(
            longest,
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }
    return write(report, &longest, sizeof longest) == sizeof longest ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const int programs = argc > 1 ? std::atoi(argv[1]) : 8;
    const int saves = argc > 2 ? std::atoi(argv[2]) : 300;
    const fs::path folder =
        fs::temp_directory_path() / ("settings-stress-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "config.cfg";
    int report[2];
    if (pipe(report) != 0) {
        return 1;
    }
    const auto start = Clock::now();
    for (int program = 0; program < programs; ++program) {
        if (fork() == 0) {
            _exit(savesOf(file, program, saves, report[1]));
        }
    }
    int failed = 0;
    for (int program = 0; program < programs; ++program) {
        int status = 0;
        wait(&status);
        failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    std::vector<long long> longest(static_cast<std::size_t>(programs));
    for (auto& each : longest) {
        if (read(report[0], &each, sizeof each) != sizeof each) {
            ++failed;
        }
    }
    const sim::SavedSettings result(file, sim::SavedSettings::Saving::Off);
    int lost = 0;
    for (int program = 0; program < programs; ++program) {
        lost += result.valueOf("program" + std::to_string(program)) != std::to_string(saves - 1);
    }
    fs::remove_all(folder);
    std::printf("%d programs x %d saves in %.2f s: longest wait for one save %.3f s; "
                "%d programs failed, %d last changes lost\n",
                programs, saves, took.count(),
                static_cast<double>(*std::max_element(longest.begin(), longest.end())) / 1e6,
                failed, lost);
    return failed == 0 && lost == 0 ? 0 : 1;
}
