/*
 * Loads a plugin into the application state and converts its records. The file is split into a
 * local store first, so a failed read returns its error with `state` untouched. After that the old
 * plugin is cleared and the new one moved in, and convertRecord() works on each record through
 * `state`.
 */
#include "plugin/LoadPlugin.h"

#include "dictionary/DictionarySet.h"
#include "plugin/CategoryExtraction.h"
#include "plugin/PluginReader.h"

namespace tradorel {

std::optional<Error> loadAndConvert(AppState& state, const std::filesystem::path& file,
                                    const StatusSink& status) {
    RecordStore store;
    if (auto error = readPluginIntoStore(file, store, status)) {
        return error;
    }
    // Comes before the assignments below, which fill in the new plugin.
    resetLoadedPlugin(state);
    state.store = std::move(store);
    state.pluginLoaded = true;
    state.pluginPath = file;
    report(status, 0, "Fichier : " + file.filename().string());

    DictionarySet dictionaries(state.paths);
    const std::int32_t last = state.store.lastRecordNumber();
    const std::string suffix = " / " + std::to_string(last);
    for (std::int32_t record = 0; record <= last; ++record) {
        convertRecord(state, dictionaries, record);
        if (status) {
            status(1, "Conversion Bloc : " + std::to_string(record) + suffix);
        }
    }
    dictionaries.reportDamage(status);
    return std::nullopt;
}

} // namespace tradorel
