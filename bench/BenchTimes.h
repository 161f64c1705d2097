#pragma once
// A run of the registered benchmarks that keeps the real time of each by
// name, for a benchmark program that prints a ratio of two of them with its
// goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/util/Log.h"

namespace zt::bench {

class BenchTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) _times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The real time of the benchmark whose name starts with `name`
    // ("BM_Baseline"), or 0 when none ran.
    double of(const std::string& name) const {
        for (const auto& [n, v] : _times)
            if (n.rfind(name, 0) == 0) return v;
        return 0;
    }
    // Runs the benchmarks the command line asks for, the game's trace quiet.
    void runAll(int& argc, char** argv) {
        zt::log::setQuiet(true);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
    }
    // Prints the time of `big` over that of "BM_Baseline", with the goal.
    void printRatio(const std::string& big, const char* what, double goal) const {
        const double base = of("BM_Baseline"), t = of(big);
        if (base > 0) std::printf("%s = %.2f (goal: at most %g); %.1f ms\n", what, t / base, goal, t);
    }

private:
    std::map<std::string, double> _times;
};

}  // namespace zt::bench
