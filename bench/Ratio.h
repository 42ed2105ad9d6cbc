#pragma once
// A main for the benchmark programs that, after the usual table, prints each benchmark's time
// as a ratio of its baseline measured in the same run, with the target it should meet. The
// program fails when a benchmark reported an error; a missed target is printed, not failed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    const char* measured;
    const char* baseline;
    double target;  // at most this many times the baseline
};

// Keeps each benchmark's fastest repetition: on a shared machine the fastest is the least disturbed
// (with --benchmark_report_aggregates_only, the median).
// For steadier figures run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) ++errors_;
            if (r.error_occurred || r.iterations <= 0) continue;
            const double seconds = r.real_accumulated_time / double(r.iterations);
            if (r.run_type == Run::RT_Aggregate) {  // only these are reported with ..._aggregates_only
                if (r.aggregate_name == "median") medians_[r.run_name.str()] = seconds;
                continue;
            }
            auto [it, added] = seconds_.emplace(r.run_name.str(), seconds);
            if (!added && seconds < it->second) it->second = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Seconds per iteration, or 0 when the benchmark did not run.
    double Seconds(const std::string& name) const {
        if (auto it = seconds_.find(name); it != seconds_.end()) return it->second;
        if (auto it = medians_.find(name); it != medians_.end()) return it->second;
        return 0;
    }
    // Benchmarks that reported an error (SkipWithError).
    int Errors() const { return errors_; }

private:
    int errors_ = 0;
    std::map<std::string, double> seconds_;  // the fastest repetition
    std::map<std::string, double> medians_;
};

inline int RunWithRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios) {
        const double measured = reporter.Seconds(r.measured), baseline = reporter.Seconds(r.baseline);
        if (measured <= 0 || baseline <= 0) continue;  // filtered out of this run
        const double ratio = measured / baseline;
        std::printf("%s / %s = %.2fx (target at most %.1fx)%s\n", r.measured, r.baseline, ratio, r.target,
                    ratio > r.target ? "  MISSED" : "");
    }
    benchmark::Shutdown();
    return reporter.Errors() > 0 ? 1 : 0;  // a benchmark that failed fails its program
}

}  // namespace bench

#define BENCH_MAIN_WITH_RATIOS(...) \
    int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, {__VA_ARGS__}); }
