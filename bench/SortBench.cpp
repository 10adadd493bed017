// Sorting one large tab by each column, as a click on a column title does. Every iteration
// sorts the same shuffled list, so that each one does the whole work.

#include "app/AppState.h"
#include "app/Sorting.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace tradorel::bench {
namespace {

constexpr int kRows = 30000;
constexpr int kCategory = 13;

// Names shaped like a real mod's: shared prefixes, a few markers, repeated French names.
TranslationList shuffledRows() {
    static const Marker kMarkers[] = {Marker::None, Marker::Dictionary, Marker::External,
                                      Marker::Edited};
    static const char* const kWords[] = {"Iron",   "Steel",    "Glass",  "Ebony", "Daedric",
                                         "Dwemer", "Bonemold", "Chitin", "Netch", "Orcish"};
    std::mt19937 random(42);
    TranslationList rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const std::string word = kWords[random() % std::size(kWords)];
        Row row;
        row.marker = kMarkers[random() % std::size(kMarkers)];
        row.id = "mod_" + word + "_" + std::to_string(random() % 100000);
        row.nomVo = word + " Item " + std::to_string(random() % 5000);
        row.nomVf = row.marker == Marker::None ? std::string()
                                               : "Objet " + word + " " + std::to_string(i % 700);
        row.recordNumber = i + 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_SortTab(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    const TranslationList rows = shuffledRows();
    AppState app;
    for (auto _ : state) {
        state.PauseTiming();
        app.plugin.lists[kCategory] = rows;
        app.sortDirection[kCategory] = 1;
        state.ResumeTiming();
        sortCategory(app, kCategory, column);
        benchmark::DoNotOptimize(app.plugin.lists[kCategory].data());
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_SortTab)->ArgName("column")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tradorel::bench
