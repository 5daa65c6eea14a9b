#pragma once
// Console output plus the time per iteration of each benchmark (the median of its repetitions when
// repeated), for the ratios a benchmark program prints against its baseline, and its counters.

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            // With repetitions, the median of them (reported after the repetitions).
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                counters[run.run_name.function_name + "/" + name] = counter.value;
        }
    }
    // The ratio of two benchmarks' times, 0 when either did not run.
    double ratio(const std::string& path, const std::string& baseline) const
    {
        const auto a = times.find(path);
        const auto b = times.find(baseline);
        return a == times.end() || b == times.end() || b->second <= 0 ? 0.0 : a->second / b->second;
    }
    std::map<std::string, double> times;
    std::map<std::string, double> counters;  // "benchmark/counter"
};
