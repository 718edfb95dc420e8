// settings-stress: several programs saving into one settings file at once, as many shells and
// windows of one user may. Reports how long saves waited (the median, the 99th percentile and the
// longest), how many saves that began later finished before the longest waiter, and checks that
// every program's every last change is in the file.
// Usage: settings-stress [PROGRAMS [SAVES]]   (8 programs of 300 saves each by default)
#include "store/SavedSettings.h"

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

// One save: when it began and ended, in microseconds on the machine's steady clock.
struct Save {
    long long began;
    long long ended;
};

long long microsecondsNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

// One program's saves, each a change of its own variable, written to `report` as they end.
int savesOf(const fs::path& file, int program, int saves, int report) {
    sim::SavedSettings settings(file);
    std::vector<Save> made;
    for (int save = 0; save < saves; ++save) {
        const long long began = microsecondsNow();
        settings.store("program" + std::to_string(program), std::to_string(save));
        made.push_back({began, microsecondsNow()});
    }
    const auto bytes = static_cast<long>(made.size() * sizeof(Save));
    return write(report, made.data(), static_cast<std::size_t>(bytes)) == bytes ? 0 : 1;
}

double seconds(long long microseconds) {
    return static_cast<double>(microseconds) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const int programs = argc > 1 ? std::atoi(argv[1]) : 8;
    const int saves = argc > 2 ? std::atoi(argv[2]) : 300;
    const fs::path folder =
        fs::temp_directory_path() / ("settings-stress-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "config.cfg";
    const auto start = Clock::now();
    std::vector<int> reports;
    for (int program = 0; program < programs; ++program) {
        int report[2];
        if (pipe(report) != 0) {
            return 1;
        }
        if (fork() == 0) {
            close(report[0]);
            _exit(savesOf(file, program, saves, report[1]));
        }
        close(report[1]);
        reports.push_back(report[0]);
    }
    // Each program's report is read while it runs, so that no pipe fills up.
    std::vector<Save> all;
    int failed = 0;
    for (const int report : reports) {
        Save save{};
        while (read(report, &save, sizeof save) == sizeof save) {
            all.push_back(save);
        }
        close(report);
    }
    for (int program = 0; program < programs; ++program) {
        int status = 0;
        wait(&status);
        failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    const sim::SavedSettings result(file, sim::SavedSettings::Saving::Off);
    int lost = 0;
    for (int program = 0; program < programs; ++program) {
        lost += result.valueOf("program" + std::to_string(program)) != std::to_string(saves - 1);
    }
    fs::remove_all(folder);
    if (all.empty()) {
        return 1;
    }
    std::vector<long long> waits;
    for (const auto& save : all) {
        waits.push_back(save.ended - save.began);
    }
    std::sort(waits.begin(), waits.end());
    const auto longest =
        *std::max_element(all.begin(), all.end(), [](const Save& a, const Save& b) {
            return a.ended - a.began < b.ended - b.began;
        });
    const auto overtook = std::count_if(all.begin(), all.end(), [&](const Save& save) {
        return save.began > longest.began && save.ended < longest.ended;
    });
    std::printf("%d programs x %d saves in %.2f s: waits p50 %.3f s, p99 %.3f s, longest %.3f s "
                "(overtaken by %ld saves that began later); %d programs failed, %d last changes "
                "lost\n",
                programs, saves, took.count(), seconds(waits[waits.size() / 2]),
                seconds(waits[waits.size() * 99 / 100]), seconds(waits.back()),
                static_cast<long>(overtook), failed, lost);
    return failed == 0 && lost == 0 ? 0 : 1;
}
