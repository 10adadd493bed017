#include "translation/LoadPlugin.h"

#include "dictionary/DictionarySet.h"
#include "format/Messages.h"
#include "format/PluginReader.h"
#include "translation/CategoryExtraction.h"
#include "translation/TextEntries.h"

namespace tradorel {

std::optional<Error> loadAndConvert(Workspace& state, const std::filesystem::path& file,
                                    const StatusSink& status, PluginBytes bytes) {
    RecordStore store;
    if (auto error = readPluginIntoStore(file, store, status, bytes)) {
        return error;
    }
    resetLoadedPlugin(state.plugin);
    state.plugin.store = std::move(store);
    state.plugin.loaded = true;
    state.plugin.path = file;
    report(status, ProgressStep{Phase::File, 0, 0, file.filename().native()});

    DictionarySet dictionaries(state.paths);
    const std::int32_t last = state.plugin.store.lastRecordNumber();
    const bool progress = wantsProgress(status);
    for (std::int32_t record = 0; record <= last; ++record) {
        convertRecord(state, dictionaries, record);
        state.plugin.store.passRecord(record);
        if (progress) {
            status(ProgressStep{Phase::Converting, record, last});
        }
    }
    convertTextEntries(state, dictionaries, status);
    dictionaries.reportDamage(status);
    return std::nullopt;
}

} // namespace tradorel
