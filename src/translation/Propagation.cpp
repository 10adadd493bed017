#include "translation/Propagation.h"

#include "format/RecordAccess.h"
#include "translation/Stretches.h"

namespace tradorel {
namespace {

class Propagator {
  public:
    Propagator(RecordStore& store, const DictionaryIndex& dictionary, const RenameLookup& cellNames,
               const StatusSink& status)
        : store_(store), dictionary_(dictionary), cellNames_(cellNames), status_(status),
          showsProgress_(wantsProgress(status)), last_(store.lastRecordNumber()) {}

    void visit(std::int32_t record, const CellReferencePlace& place, const Subrecord& sub) {
        switch (place.kind) {
        case CellReferenceKind::WholeText:
            replaceWholeField(record, sub);
            break;
        case CellReferenceKind::Condition:
            replaceConditionName(record, sub);
            break;
        case CellReferenceKind::Script:
            replaceScriptArguments(record, sub);
            break;
        }
        progress(record);
    }

    PropagationResult result() { return std::move(result_); }

  private:
    // A DNAM or ANAM: the whole text before its terminating zero byte.
    void replaceWholeField(std::int32_t record, const Subrecord& field) {
        const std::string_view text = recordText(store_, record, field.nameText(), scratch_);
        if (const PairView* entry = dictionary_.findByFirst(text)) {
            rewriteSubrecordText(store_, record, field.offset, field.nameText(), entry->second);
            ++result_.referencesRewritten;
        }
    }

    // An SCVR: a cell condition names its cell after the prefix, which stays.
    void replaceConditionName(std::int32_t record, const Subrecord& condition) {
        const std::string_view text = recordText(store_, record, condition.data(), scratch_);
        const std::optional<std::string_view> name = conditionCellName(text);
        if (!name) {
            return;
        }
        if (const PairView* entry = dictionary_.findByFirst(*name)) {
            std::string rewritten(text.substr(0, kConditionPrefixLength));
            rewritten += entry->second;
            rewriteSubrecordText(store_, record, condition.offset, condition.data(), rewritten);
            ++result_.referencesRewritten;
        }
    }

    // Source text, taken byte for byte; a script's compiled data follows it later in the
    // save's walk (CompiledScript.h), once its topics are renamed too.
    void replaceScriptArguments(std::int32_t record, const Subrecord& source) {
        if (const std::optional<int> renamed = renameScriptArguments(
                store_, record, source, ScriptStringKind::CellName, cellNames_)) {
            result_.referencesRewritten += *renamed;
        }
    }

    void progress(std::int32_t record) {
        if (showsProgress_) {
            status_(ProgressStep{Phase::Linking, record, last_});
        }
    }

    RecordStore& store_;
    const DictionaryIndex& dictionary_;
    const RenameLookup& cellNames_;
    const StatusSink& status_;
    bool showsProgress_;
    std::int32_t last_;
    PropagationResult result_;
    std::string scratch_;
};

} // namespace

std::string cellPartOfPropagation(const PropagationSources& sources) {
    std::string bytes;
    bytes.reserve(sources.translatedCells.size() + sources.cellRenames.size() +
                  sources.cells.size());
    bytes.append(sources.translatedCells).append(sources.cellRenames).append(sources.cells);
    return bytes;
}

std::string buildPropagationDictionary(const PropagationSources& sources) {
    std::string bytes = cellPartOfPropagation(sources);
    bytes.reserve(bytes.size() + sources.regions.size() + sources.externalDatabase.size());
    bytes.append(sources.regions).append(sources.externalDatabase);
    return bytes;
}

void addPropagation(PropagationResult& result, PropagationResult later) {
    result.referencesRewritten += later.referencesRewritten;
}

PropagationResult propagateRenames(RecordStore& store, const DictionaryIndex& propagation,
                                   const RenameLookup& cellNames, const StatusSink& status,
                                   const AlsoVisit& alsoVisit, int stretchCount) {
    // The walk spends its time in the records that hold references.
    const std::vector<Stretch> stretches =
        stretchesOf(0, store.lastRecordNumber(), stretchCount, [&store](std::int32_t record) {
            return holdsCellReferences(recordTagCode(store, record))
                       ? std::int64_t{store.recordSize(record)}
                       : std::int64_t{0};
        });
    return propagateRenames(store, propagation, cellNames, status, alsoVisit, stretches,
                            stretchCount, [](const Stretch&) {});
}

PropagationResult propagateRenames(RecordStore& store, const DictionaryIndex& propagation,
                                   const RenameLookup& cellNames, const StatusSink& status,
                                   const AlsoVisit& alsoVisit, const std::vector<Stretch>& pieces,
                                   int threads, const std::function<void(const Stretch&)>& then) {
    std::vector<PropagationResult> results(pieces.size());
    walkPiecesInOrder(
        pieces, threads,
        [&](const Stretch& piece, bool onCallingThread) {
            // Progress is told from the calling thread only.
            const StatusSink& told = onCallingThread ? status : StatusSink{};
            Propagator propagator(store, propagation, cellNames, told);
            RecordStore::WalkPosition walk = store.walkFrom(piece.first);
            for (std::int32_t record = piece.first; record <= piece.last; ++record) {
                const bool read = forEachPlaceSubrecordOf(
                    store, record, recordTagCode(store, record),
                    [&](const CellReferencePlace& place, const Subrecord& sub) {
                        propagator.visit(record, place, sub);
                    });
                if (alsoVisit) {
                    alsoVisit(record, piece, told);
                }
                // The pages ahead are asked for after the records that hold references (what
                // `alsoVisit` reads of the others comes in as it is read).
                store.passRecord(record, walk, read);
            }
            results[piece.index] = propagator.result();
        },
        then);
    PropagationResult joined;
    for (PropagationResult& result : results) {
        addPropagation(joined, std::move(result));
    }
    return joined;
}

} // namespace tradorel
