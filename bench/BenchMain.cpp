// The benchmark program's entry: the usual console report, followed by the figures the targets
// are stated in (the full load against the split alone).

#include <algorithm>
#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the times of each run as the console report prints them, then compares the medians once
// all the benchmarks are done.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows such as means would count as extra samples, and a failed run has no
            // usable time. The iteration check also protects the divisions below.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                const auto iterations = static_cast<double>(run.iterations);
                // Gives keys such as "BM_Split/status:0". Repetitions of one benchmark share a
                // key, so their times gather in one entry.
                Times& times = times_[run.run_name.function_name + "/" + run.run_name.args];
                // The accumulated time is the total in seconds over all iterations: 2 s over 4
                // iterations is stored as 0.5.
                times.real.push_back(run.real_accumulated_time / iterations);
                times.cpu.push_back(run.cpu_accumulated_time / iterations);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        // These must match the argument name and values the two load benchmarks are registered
        // with.
        for (const char* args : {"status:0", "status:1"}) {
            const auto split = times_.find(std::string("BM_Split/") + args);
            const auto load = times_.find(std::string("BM_FullLoad/") + args);
            // A filter can leave out either benchmark, and then there is no ratio to print. An
            // entry that exists holds at least one time, as median needs.
            if (split == times_.end() || load == times_.end()) {
                continue;
            }
            const double loadReal = median(load->second.real);
            const double splitReal = median(split->second.real);
            const double loadCpu = median(load->second.cpu);
            const double splitCpu = median(split->second.cpu);
            std::cout << "full load / split, " << args << " (medians): wall " << loadReal << " s / "
                      << splitReal << " s = " << loadReal / splitReal << "; cpu " << loadCpu
                      << " s / " << splitCpu << " s = " << loadCpu / splitCpu << "\n";
        }
    }

  private:
    // Seconds per iteration, one entry per repetition.
    struct Times {
        std::vector<double> real;
        std::vector<double> cpu;
    };

    // Takes a copy because sorting reorders it. The list must not be empty. {3, 1, 2} gives 2, and
    // {4, 1, 3, 2} gives the mean of 2 and 3, 2.5.
    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    std::map<std::string, Times> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so anything left over stops the program
    // before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
