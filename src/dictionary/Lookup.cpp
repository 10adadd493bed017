/*
 * Translates one name in a record by trying two dictionaries in order, the external database and
 * then the named file. A match on the English side rewrites the record; a match on the French side
 * leaves it alone and reports the English name. The first file that matches ends the search, and
 * the result code tells which file and which side it was.
 */
#include "dictionary/Lookup.h"

#include "format/RecordAccess.h"

#include <optional>

namespace tradorel {
namespace {

// One file's verdict on the name, with the codes that file gives.
std::optional<LookupOutcome> pass(const DictionaryIndex& file, RecordStore& store,
                                  std::int32_t record, const Subrecord& subrecord,
                                  std::string_view name, LookupResult translated,
                                  LookupResult known) {
    // No match is kept apart from an outcome, so that the caller knows to try the next file.
    const std::optional<EitherWayMatch> match = file.findEitherWay(name);
    if (!match) {
        return std::nullopt;
    }
    if (match->matchedSecond) {
        // Already French (also when both strings are the name): the record stays as it is.
        return LookupOutcome{known, std::string(match->entry->first)};
    }
    // With a pair "Sword", "Epee", a record holding "Sword" now holds "Epee"; looked up again, it
    // would match the second string and be reported as known.
    rewriteSubrecordText(store, record, subrecord.offset, subrecord.nameText(),
                         match->entry->second);
    return LookupOutcome{translated, {}};
}

} // namespace

LookupOutcome lookupTranslation(RecordStore& store, std::int32_t record,
                                std::int32_t subrecordOffset, DictionarySet& dictionaries,
                                std::string_view dictionaryFile) {
    const std::optional<Subrecord> subrecord = subrecordAt(store.block(record), subrecordOffset);
    if (!subrecord) {
        return {};
    }
    // Declared out here because the name may be a view into this buffer, which has to last through
    // both passes.
    std::string scratch;
    const std::string_view name = recordText(store, record, subrecord->nameText(), scratch);
    // Asked first, so the user's own entry wins over the dictionary's for the same name.
    if (auto outcome = pass(dictionaries.externalDatabase(), store, record, *subrecord, name,
                            LookupResult::ExternalTranslated, LookupResult::ExternalKnown)) {
        return *outcome;
    }
    if (auto outcome =
            pass(dictionaries.dictionary(dictionaryFile), store, record, *subrecord, name,
                 LookupResult::DictionaryTranslated, LookupResult::DictionaryKnown)) {
        return *outcome;
    }
    return {};
}

} // namespace tradorel
