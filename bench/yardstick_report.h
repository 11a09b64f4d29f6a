/*
 * Collects benchmark results as they arrive and compares them once everything has run.
 * RunWithYardsticks hands the pairs to a YardstickReporter, whose ReportRuns stores times and
 * counters by name and whose Finalize looks both halves of each pair up.
 */
#pragma once

// A bench's own main: the usual console table, then one line per measured case naming its time
// against its yardstick's (the ratio) and a per-unit counter of both, usually the heap allocations
// of each warm shot, round or hit. The pairs are matched by benchmark name within the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Grimhollow::Bench {

// Both names must equal the benchmark's function name exactly, or the pair prints nothing.
struct YardstickPair {
    std::string measured;
    std::string yardstick;
    std::string counter;  // reported for both, e.g. "allocs/shot"
};

class YardstickReporter final : public benchmark::ConsoleReporter {
  public:
    explicit YardstickReporter(std::vector<YardstickPair> pairs) : pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as the mean of repetitions are skipped, as are runs that failed.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // The key leaves out arguments, so repetitions or argument variants of one function
            // overwrite each other and the last one stays.
            Seen& seen = results[run.run_name.function_name];
            // The adjusted time is per iteration in the run's own unit; dividing by units per
            // second gives seconds, so 250 us becomes 0.00025. Cases with different units can then
            // be compared.
            seen.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            seen.counters.clear();
            for (const auto& [name, counter] : run.counters) seen.counters[name] = counter.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const YardstickPair& pair : pairs) {
            const auto measured = results.find(pair.measured);
            const auto yardstick = results.find(pair.yardstick);
            // A case left out by a filter has no result, so its pair is passed over.
            if (measured == results.end() || yardstick == results.end()) continue;
            const double ratio =
                yardstick->second.seconds > 0.0 ? measured->second.seconds / yardstick->second.seconds : 0.0;
            std::printf("%s: %s, %.3gx the yardstick's %s; %s %.3g against %.3g\n", pair.measured.c_str(),
                        Readable(measured->second.seconds).c_str(), ratio,
                        Readable(yardstick->second.seconds).c_str(), pair.counter.c_str(),
                        measured->second.Counter(pair.counter), yardstick->second.Counter(pair.counter));
        }
        std::fflush(stdout);
    }

  private:
    static std::string Readable(double seconds) {
        const char* unit = "s";
        double value = seconds;
        // The unit is chosen so the number reads easily: 0.00025 prints as "250 us".
        if (seconds < 1e-6) {
            unit = "ns";
            value = seconds * 1e9;
        } else if (seconds < 1e-3) {
            unit = "us";
            value = seconds * 1e6;
        } else if (seconds < 1.0) {
            unit = "ms";
            value = seconds * 1e3;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.3g %s", value, unit);
        return text;
    }

    struct Seen {
        double seconds = 0.0;
        std::map<std::string, double> counters;
        // A counter the case never set reads as 0.
        double Counter(const std::string& name) const {
            const auto found = counters.find(name);
            return found != counters.end() ? found->second : 0.0;
        }
    };

    std::vector<YardstickPair> pairs;
    std::map<std::string, Seen> results;
};

inline int RunWithYardsticks(int argc, char** argv, std::vector<YardstickPair> pairs) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so whatever is left is an error and
    // nothing runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    YardstickReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace Grimhollow::Bench
