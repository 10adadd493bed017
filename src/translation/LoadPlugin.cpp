#include "translation/LoadPlugin.h"

#include "dictionary/DictionarySet.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "translation/CategoryExtraction.h"
#include "translation/RecordWalk.h"
#include "translation/TextEntries.h"

#include <algorithm>
#include <vector>

namespace tradorel {
namespace {

// A record whose subrecords run past its end: what follows the damage is not read, so a row
// may lose its name; the user learns where, as for the header's count.
void noteOverrun(const RecordStore& records, std::int32_t record, std::vector<Notice>& notices) {
    const std::string_view block = records.block(record);
    if (const std::optional<std::int32_t> at = overrunningSubrecord(block)) {
        const auto tagEnd = std::min<std::size_t>(block.size(), std::size_t(*at) + 4);
        notices.push_back({.kind = NoticeKind::SubrecordOverrun,
                           .record = record,
                           .subject = std::string(block.substr(std::size_t(*at), tagEnd - *at)),
                           .tag = std::string(block.substr(0, 4)),
                           .offset = records.bufferOffset(record) + *at});
    }
}

// The load's rule: each record converted into the rows of its share.
class Conversion {
  public:
    Conversion(RecordStore& records, DictionarySet& dictionaries)
        : records_(records), dictionaries_(dictionaries) {}

    RecordUse visit(std::int32_t record) {
        const bool converts = convertsRecordsOf(records_.tagCode(record));
        if (converts) {
            noteOverrun(records_, record, rows.notices);
        }
        convertRecord(records_, dictionaries_, rows, record);
        return converts ? RecordUse::Read : RecordUse::PassedOver;
    }

    ConvertedRecords rows;

  private:
    RecordStore& records_;
    DictionarySet& dictionaries_;
};

} // namespace

std::optional<Error> loadAndConvert(Workspace& state, const std::filesystem::path& file,
                                    const StatusSink& status, PluginBytes bytes,
                                    WalkThreads threads) {
    RecordStore store;
    if (auto error = readPluginIntoStore(file, store, status, bytes)) {
        return error;
    }
    // The files the last load and save read are read again only when they changed since.
    DictionarySet dictionaries = DictionarySet::reusing(state.paths, state.plugin.dictionaryFiles);
    resetLoadedPlugin(state.plugin);
    state.plugin.store = std::move(store);
    state.plugin.loaded = true;
    state.plugin.path = file;
    report(status, ProgressStep{Phase::File, 0, 0, file.filename().native()});

    state.plugin.dictionaryFiles = dictionaries.files();
    RecordStore& records = state.plugin.store;
    const std::int32_t last = records.lastRecordNumber();
    RecordWalk walk(records, {.threads = threads,
                              .weightOf = [&records](std::int32_t record) -> std::int64_t {
                                  return convertsRecordsOf(records.tagCode(record)) ? 1 : 0;
                              },
                              .dictionaries = &dictionaries,
                              .progress = Phase::Converting,
                              .status = status});
    std::vector<ConvertedRecords> rows;
    for (Conversion& share : walk.walk([&records](const ShareOfWalk& share) {
             return Conversion(records, *share.dictionaries);
         })) {
        rows.push_back(std::move(share.rows));
    }
    std::vector<Notice> notices = joinConverted(state.plugin, rows);
    // The memory of texts, read before the texts it translates.
    state.plugin.memory = std::make_shared<const TextMemory>(TextMemory::read(state.paths));
    convertTextEntries(state, dictionaries, status, threads);
    // What the next save merges against; a missing database stays missing.
    if (const DictionaryIndex* database = dictionaries.existingExternalDatabase()) {
        state.plugin.databaseAtLoad = std::string(database->bytes());
    }
    // A file cut at a record boundary reads whole: only the header's count tells. The save
    // writes the count of the records found, so this is the user's one chance to learn it.
    const std::int32_t declared = records.declaredRecordCount;
    if (declared != last) {
        notices.push_back(
            {.kind = NoticeKind::RecordCount, .file = file, .expected = declared, .count = last});
    }
    if (const std::optional<DamagedDictionary>& damage = state.plugin.memory->damage()) {
        notices.push_back(damageNotice(*damage));
    }
    dictionaries.reportDamage(status, std::move(notices));
    return std::nullopt;
}

} // namespace tradorel
