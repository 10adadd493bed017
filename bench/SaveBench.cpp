// Saving the large plugin: the row pass, game settings, cell-name propagation and the write,
// after a load (outside the timing) and a few user edits of the kind the window makes.

#include "BenchData.h"
#include "app/AppState.h"
#include "translation/LoadPlugin.h"
#include "translation/RowState.h"
#include "translation/SavePlugin.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace tradorel::bench {
namespace {

namespace fs = std::filesystem;

// Every 50th unknown name of every tab gets a French name, cells included, so the save
// records edits, renames cells and carries the new names into doors and dialogue.
int editSomeRows(AppState& app) {
    int edited = 0;
    for (const Category& category : categories()) {
        auto& list = app.plugin.lists[static_cast<std::size_t>(category.index)];
        int unknown = 0;
        for (std::size_t row = 0; row < list.size(); ++row) {
            if (list[row].marker != Marker::None || unknown++ % 50 != 0) {
                continue;
            }
            std::string name = list[row].nomVo;
            name.resize(std::min<std::size_t>(name.size(),
                                              static_cast<std::size_t>(category.longestName) - 3));
            name += " VF";
            const std::string nomVo = list[row].nomVo;
            if (confirmEdit(app, category.index, static_cast<int>(row), name, nomVo).verdict ==
                EditVerdict::Stored) {
                ++edited;
            }
        }
    }
    return edited;
}

void BM_FullSave(benchmark::State& state) {
    const BenchData& data = benchData();
    // A save rebuilds the external database: work on a copy of the home, restored every time.
    const fs::path home = data.dir / "save-home";
    fs::remove_all(home);
    fs::copy(data.home, home, fs::copy_options::recursive);
    const fs::path pristineDatabase = data.home / "dataextra" / "Extradata.dat";
    const fs::path target = data.dir / "saved.esp";

    LatestStatus status;
    SaveSummary summary;
    int edited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(pristineDatabase, home / "dataextra" / "Extradata.dat",
                      fs::copy_options::overwrite_existing);
        auto app = std::make_unique<AppState>(home);
        if (loadAndConvert(*app, data.plugin)) {
            state.SkipWithError("the generated plugin was refused");
            break;
        }
        edited = editSomeRows(*app);
        summary = {};
        state.ResumeTiming();

        if (savePlugin(*app, target, status.sink(), &summary)) {
            state.SkipWithError("the save failed");
            break;
        }

        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.pluginBytes));
    state.counters["edits"] = edited;
    state.counters["recorded"] = summary.recordedRows;
    state.counters["settings"] = summary.gameSettingsTranslated;
    state.counters["references"] = summary.referencesRewritten;
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tradorel::bench
