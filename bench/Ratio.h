#pragma once
// The main of the benchmark programs: each ratio's two sides are timed in turns (baseline, case,
// case, baseline, ...: every turn a short run of each), so that a slow spell of a shared machine
// slows both alike, and the ratio printed is the median of the turns' ratios. See the convention
// at the top of bench/CMakeLists.txt, which scripts/bench-check reads.
//
// Options of every program, besides Google Benchmark's own:
//   --turns=N         turns per ratio (default 7); each turn runs each side for --benchmark_min_time
//   --ratios-only     skip the benchmarks that are in no ratio (reference figures)
// A program fails (status 1) when a benchmark reported an error or anything logged an error line;
// a benchmark that cannot run on this machine (no display) reports SkipWithError("skipped: why").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace bench {

struct Ratio {
    std::string measured;  // the benchmark measured
    std::string baseline;  // the benchmark it is timed against in turns (empty for the forms below)
    double target = 0;     // at most this (0: no target, the ratio is printed for information)
    // Where the baseline is not the work a user would pick instead: says so, and names the better
    // baseline (printed beside the ratio).
    std::string note = {};
    // Counters of `measured` when it times both sides in turns itself: numerator / denominator.
    std::string numerator = {}, denominator = {};
    // A fixed baseline in seconds (a share of real time, a time budget) in place of a benchmark.
    double fixedSeconds = 0;
    bool percent = false;  // printed as a percentage (a share) rather than a multiple
    bool cpu = false;      // the measured side's CPU time on the main thread instead of the clock
    std::string label = {};  // the printed name; by default "measured / baseline"
};

// A ratio given as a share of a fixed time: `measured` takes `target` of `seconds` at most.
inline Ratio Share(std::string measured, double seconds, double target, std::string label, bool percent = true) {
    Ratio r{std::move(measured), "", target};
    r.fixedSeconds = seconds;
    r.percent = percent;
    r.label = std::move(label);
    return r;
}

// A screen's CPU time on the main thread against its budget of `seconds`: at most the whole budget.
inline Ratio CpuBudget(std::string measured, double seconds) {
    const double ms = seconds * 1000;
    char budget[32];
    std::snprintf(budget, sizeof budget, "%g ms", ms);
    Ratio r = Share(measured, seconds, 1, measured + " CPU / " + budget, false);
    r.cpu = true;
    return r;
}

// A ratio of two counters of one benchmark that alternates its two sides itself.
inline Ratio Counters(std::string measured, std::string numerator, std::string denominator, double target,
                      std::string label) {
    Ratio r{std::move(measured), "", target};
    r.numerator = std::move(numerator);
    r.denominator = std::move(denominator);
    r.label = std::move(label);
    return r;
}

// The value, hidden from the optimiser, for an input read in a loop. Not DoNotOptimize on the loop's
// variable: Google Benchmark 1.7 gives GCC the two alternatives "+m,r", and GCC 12 takes memory
// without storing the value there, so the loop reads a stale stack slot (in the curve benchmark a
// denormal left by the previous benchmark, whose arithmetic ran 30 times slower).
inline float Opaque(float value) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("" : "+x"(value));
#else
    asm volatile("" : "+r"(value));
#endif
    return value;
}
// A result kept, for the same reason (in place of DoNotOptimize on a float variable).
inline void Keep(float value) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("" : : "x"(value));
#else
    asm volatile("" : : "r"(value));
#endif
}

// After a batch of objects is destroyed, outside the timing: glibc keeps small freed blocks on
// quick lists until a large request (or a large merge, which only some destroy orders produce)
// sorts them back, and the timed code that asks first pays for all of them. A large request here
// sorts them, so every batch starts alike whichever side makes the first large request.
inline void SettleHeap() {
    auto* large = static_cast<volatile char*>(std::malloc(std::size_t(1) << 12));
    if (large) large[0] = 0;  // touched, so the request is not optimised away
    std::free(const_cast<char*>(large));
}

struct Sample {
    double realSeconds = 0, cpuSeconds = 0;  // per iteration
    std::map<std::string, double> counters;
};

// Keeps the runs of the last RunSpecifiedBenchmarks, and prints them only when asked to.
class Collector : public benchmark::ConsoleReporter {
public:
    bool quiet = true;
    std::map<std::string, Sample> last;
    int errors = 0;

    bool ReportContext(const Context& context) override {
        if (quiet) return true;
        return ConsoleReporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                // A benchmark that cannot run here (no display) says "skipped: why"; not a failure.
                if (r.error_message.rfind("skipped:", 0) == 0) {
                    std::printf("%s %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
                    continue;
                }
                ++errors;
                std::printf("benchmark error: %s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
                continue;
            }
            if (r.iterations <= 0 || r.run_type != Run::RT_Iteration) continue;
            Sample s;
            s.realSeconds = r.real_accumulated_time / double(r.iterations);
            s.cpuSeconds = r.cpu_accumulated_time / double(r.iterations);
            for (const auto& [name, counter] : r.counters) s.counters[name] = counter.value;
            last[r.run_name.str()] = s;
        }
        if (!quiet) ConsoleReporter::ReportRuns(runs);
    }
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Error lines logged while the program runs; the program fails on any.
class ErrorCounter {
public:
    ErrorCounter() {
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level < engine::LogLevel::Error) return;
            if (count_++ < 5) std::printf("logged error: %.*s\n", int(text.size()), text.data());
        });
    }
    ~ErrorCounter() { engine::Log::RemoveSink(id_); }
    int Count() const { return count_; }

private:
    int id_ = 0;
    int count_ = 0;
};

class Runner {
public:
    Runner(int& argc, char** argv) {
        // Our own options out of the way before Google Benchmark reads the rest.
        int out = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], "--turns=", 8) == 0) {
                turns_ = std::max(1, std::atoi(argv[i] + 8));
            } else if (std::strcmp(argv[i], "--ratios-only") == 0) {
                ratiosOnly_ = true;
            } else {
                argv[out++] = argv[i];
            }
        }
        argc = out;
        benchmark::Initialize(&argc, argv);
        ok_ = !benchmark::ReportUnrecognizedArguments(argc, argv);
        filter_ = benchmark::GetBenchmarkFilter();
    }
    bool Ok() const { return ok_; }
    int Turns() const { return turns_; }

    // Each turn's sample of every benchmark named, in turns; empty when none ran.
    std::map<std::string, std::vector<Sample>> RunInTurns(const std::vector<std::string>& names) {
        std::map<std::string, std::vector<Sample>> samples;
        for (int turn = 0; turn < turns_; ++turn) {
            std::vector<std::string> order = names;
            if (turn % 2) std::reverse(order.begin(), order.end());  // ABBA: a steady drift cancels
            for (const std::string& name : order) {
                if (!Selected(name)) continue;
                collector_.last.clear();
                benchmark::RunSpecifiedBenchmarks(&collector_, "^" + name + "$");
                if (auto it = collector_.last.find(name); it != collector_.last.end()) samples[name].push_back(it->second);
            }
        }
        return samples;
    }

    // The benchmarks in no ratio, once, with the usual table (with a filter: the filter's, when
    // it picks no benchmark of a ratio).
    void RunTheRest(const std::set<std::string>& inRatios) {
        if (ratiosOnly_) return;
        std::string filter;
        if (Unfiltered()) {
            for (const std::string& name : inRatios) filter += (filter.empty() ? "" : "|") + name;
            filter = "-^(" + filter + ")$";
        } else {
            for (const std::string& name : inRatios)
                if (Selected(name)) return;
            filter = filter_;
        }
        collector_.quiet = false;
        benchmark::RunSpecifiedBenchmarks(&collector_, filter);
        collector_.quiet = true;
    }

    // Prints the convention's line for each ratio; returns how many missed their target.
    int Report(const std::vector<Ratio>& ratios) {
        std::vector<std::string> names;
        std::set<std::string> all;
        for (const Ratio& r : ratios)
            for (const std::string& n : {r.measured, r.baseline})
                if (!n.empty() && all.insert(n).second) names.push_back(n);
        const auto samples = RunInTurns(names);
        RunTheRest(all);
        std::printf("\n");
        for (const std::string& n : names)
            if (auto it = samples.find(n); it != samples.end()) {
                std::vector<double> real, cpu;
                for (const Sample& s : it->second) {
                    real.push_back(s.realSeconds);
                    cpu.push_back(s.cpuSeconds);
                }
                std::printf("%-40s median of %zu turns: %12.3f us on the clock, %12.3f us of CPU\n", n.c_str(),
                            it->second.size(), 1e6 * Median(real), 1e6 * Median(cpu));
            }
        int missed = 0;
        for (const Ratio& r : ratios) {
            const auto m = samples.find(r.measured);
            if (m == samples.end()) continue;  // filtered out of this run
            const auto b = r.baseline.empty() ? samples.end() : samples.find(r.baseline);
            if (!r.baseline.empty() && b == samples.end()) continue;
            std::vector<double> perTurn;
            for (std::size_t i = 0; i < m->second.size(); ++i) {
                const Sample& s = m->second[i];
                const double value = r.cpu ? s.cpuSeconds : s.realSeconds;
                double ratio = 0;
                if (!r.numerator.empty()) {
                    const auto num = s.counters.find(r.numerator), den = s.counters.find(r.denominator);
                    if (num == s.counters.end() || den == s.counters.end() || den->second <= 0) continue;
                    ratio = num->second / den->second;
                } else if (r.fixedSeconds > 0) {
                    ratio = value / r.fixedSeconds;
                } else {
                    if (i >= b->second.size()) break;
                    const Sample& base = b->second[i];
                    const double baseValue = r.cpu ? base.cpuSeconds : base.realSeconds;
                    if (baseValue <= 0) continue;
                    ratio = value / baseValue;
                }
                perTurn.push_back(r.percent ? 100 * ratio : ratio);
            }
            if (perTurn.empty()) continue;
            const double median = Median(perTurn);
            const double target = r.percent ? 100 * r.target : r.target;
            const char* unit = r.percent ? "%" : "x";
            const std::string label = r.label.empty() ? r.measured + " / " + r.baseline : r.label;
            const auto [lo, hi] = std::minmax_element(perTurn.begin(), perTurn.end());
            const bool miss = r.target > 0 && median > target;
            missed += miss;
            if (r.target > 0)
                std::printf("ratio %s = %.3g%s (target at most %g%s) turns %zu, %.3g-%.3g%s %s\n", label.c_str(), median,
                            unit, target, unit, perTurn.size(), *lo, *hi, unit, miss ? "MISSED" : "ok");
            else
                std::printf("info %s = %.3g%s turns %zu, %.3g-%.3g%s\n", label.c_str(), median, unit, perTurn.size(), *lo,
                            *hi, unit);
            if (!r.note.empty()) std::printf("  (%s)\n", r.note.c_str());
        }
        return missed;
    }

    int Errors() const { return collector_.errors; }

private:
    bool Unfiltered() const { return filter_.empty() || filter_ == "all" || filter_ == "."; }
    bool Selected(const std::string& name) const {
        return Unfiltered() || std::regex_search(name, std::regex(filter_));
    }

    int turns_ = 7;
    bool ratiosOnly_ = false;
    bool ok_ = true;
    std::string filter_;
    Collector collector_;
};

// A missed target is printed (and read by scripts/bench-check), not failed: the smoke run of the
// test command passes on a busy machine. A benchmark error or a logged error fails the program.
inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    ErrorCounter logged;
    Runner runner(argc, argv);
    if (!runner.Ok()) return 1;
    runner.Report(ratios);
    benchmark::Shutdown();
    if (logged.Count() > 0) std::printf("%d error lines logged\n", logged.Count());
    return runner.Errors() > 0 || logged.Count() > 0 ? 1 : 0;
}

}  // namespace bench

#define BENCH_MAIN_WITH_RATIOS(...) \
    int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, {__VA_ARGS__}); }
