// Runs the benchmarks, then prints the ratios that the performance goals are stated in: each
// measured within this one run, so that the machine's speed cancels out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

struct Result {
    double nanoseconds;
    double allocations;
};

// The console report, keeping each benchmark's time and allocations for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    // Stores the figures under the full benchmark name, such as "BM_Timers/10", then lets the base
    // class print the usual table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const auto allocs = run.counters.find("allocs");
            // A later run with the same name replaces the earlier one. The time is per iteration
            // in the benchmark's own unit, nanoseconds unless it picks another.
            results[run.benchmark_name()] = {
                run.GetAdjustedRealTime(),
                allocs == run.counters.end() ? 0.0 : static_cast<double>(allocs->second)};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Result> results;
};

void printRatio(const RecordingReporter& reporter, const std::string& measured,
                const std::string& floor, double goal) {
    const auto a = reporter.results.find(measured);
    const auto b = reporter.results.find(floor);
    // A benchmark left out by a command-line filter has no result, so its ratio is skipped.
    if (a == reporter.results.end() || b == reporter.results.end()) {
        return;
    }
    // For example, 300 ns over 200 ns gives 1.50, which still meets a goal of 1.5.
    const double ratio = a->second.nanoseconds / b->second.nanoseconds;
    // Allocations are compared by difference, not ratio: 5 against 3 prints +2.0.
    std::printf("%-28s / %-14s %6.2f  (goal at most %.1f: %s)  allocations %+.1f\n",
                measured.c_str(), floor.c_str(), ratio, goal, ratio <= goal ? "met" : "missed",
                a->second.allocations - b->second.allocations);
}

void printTimerGrowth(const RecordingReporter& reporter) {
    const auto few = reporter.results.find("BM_Timers/10");
    const auto many = reporter.results.find("BM_Timers/100000");
    if (few == reporter.results.end() || many == reporter.results.end()) {
        return;
    }
    const double growth = many->second.nanoseconds / few->second.nanoseconds;
    // ln 100000 / ln 10 is about 5, so with 10,000 times as many timers the time may grow about
    // fivefold.
    const double logGrowth = std::log(100000.0) / std::log(10.0);
    std::printf("%-28s / %-14s %6.2f  (goal at most log growth, %.1f: %s)\n", "BM_Timers/100000",
                "BM_Timers/10", growth, logGrowth, growth <= logGrowth ? "met" : "missed");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv; anything left over ends the program
    // before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Colour is used only when standard output is a terminal, which keeps escape codes out of
    // redirected output.
    RecordingReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                                      : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nGoals, as ratios within this run:\n");
    printRatio(reporter, "BM_MatchEnded/ranked_defaults", "BM_HostFloor", 1.5);
    printRatio(reporter, "BM_PanelFrame", "BM_EmptyFrame", 2.0);
    printRatio(reporter, "BM_PanelFrame", "BM_WidgetsFrame", 2.0);
    printTimerGrowth(reporter);
    // A missed goal shows only in the printed text; the exit status stays 0.
    return 0;
}
