// Loading a large plugin: the split alone, and the whole load (split, convert every record
// against the dictionaries, fill the lists), each into a fresh state per iteration.

#include "BenchData.h"
#include "app/AppState.h"
#include "format/PluginReader.h"
#include "translation/LoadPlugin.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace tradorel::bench {
namespace {

// Peak memory of one run in a fresh process, set as counters once per benchmark.
void addMemoryCounters(benchmark::State& state, bool splitOnly) {
    static std::optional<ChildMeasure> measures[2];
    static bool measured[2] = {false, false};
    const int slot = splitOnly ? 1 : 0;
    if (!measured[slot]) {
        measures[slot] = measureInChild(splitOnly);
        measured[slot] = true;
    }
    const BenchData& data = benchData();
    const double input = megabytes(data.pluginBytes + data.dictionaryBytes);
    state.counters["input_MB"] = input;
    if (const auto& measure = measures[slot]) {
        state.counters["peak_rss_MB"] = measure->peakMegabytes;
        state.counters["peak_per_input"] = measure->peakMegabytes / input;
    }
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Page faults per iteration: on this kind of machine, touching fresh memory is what costs.
void addFaultCounter(benchmark::State& state, long faultsBefore) {
    state.counters["minor_faults"] = benchmark::Counter(
        static_cast<double>(minorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}

// Destroys a state outside the timing (the next load empties the previous one; that cost is
// measured with the load it belongs to by BM_Reload).
template <typename T> void discard(benchmark::State& state, std::unique_ptr<T>& object) {
    state.PauseTiming();
    object.reset();
    state.ResumeTiming();
}

void BM_Split(benchmark::State& state) {
    const BenchData& data = benchData();
    LatestStatus status;
    const StatusSink sink = state.range(0) != 0 ? status.sink() : StatusSink{};
    const long faults = minorFaults();
    for (auto _ : state) {
        auto store = std::make_unique<RecordStore>();
        if (readPluginIntoStore(data.plugin, *store, sink)) {
            state.SkipWithError("the generated plugin was refused");
            break;
        }
        benchmark::DoNotOptimize(store->recordCount());
        discard(state, store);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.pluginBytes));
    addFaultCounter(state, faults);
    addMemoryCounters(state, true);
}
BENCHMARK(BM_Split)->ArgName("status")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FullLoad(benchmark::State& state) {
    const BenchData& data = benchData();
    LatestStatus status;
    const StatusSink sink = state.range(0) != 0 ? status.sink() : StatusSink{};
    std::size_t rows = 0;
    const long faults = minorFaults();
    for (auto _ : state) {
        auto app = std::make_unique<AppState>(data.home);
        if (loadAndConvert(*app, data.plugin, sink)) {
            state.SkipWithError("the generated plugin was refused");
            break;
        }
        rows = 0;
        for (const auto& list : app->plugin.lists) {
            rows += list.size();
        }
        discard(state, app);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.pluginBytes));
    state.counters["rows"] = static_cast<double>(rows);
    addFaultCounter(state, faults);
    addMemoryCounters(state, false);
}
BENCHMARK(BM_FullLoad)->ArgName("status")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A second load into the same state, as the window does: emptying the previous plugin counts.
void BM_Reload(benchmark::State& state) {
    const BenchData& data = benchData();
    LatestStatus status;
    AppState app(data.home);
    for (auto _ : state) {
        if (loadAndConvert(app, data.plugin, status.sink())) {
            state.SkipWithError("the generated plugin was refused");
            break;
        }
    }
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tradorel::bench
