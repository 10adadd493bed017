#pragma once

#include "dictionary/DictionarySet.h"
#include "format/RecordStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tradorel {

enum class LookupResult {
    NoMatch = 0,
    DictionaryTranslated = 1, // an English name of the dictionary: the record now holds its French
    ExternalKnown = 2,        // a French name of the external database
    DictionaryKnown = 3,      // a French name of the dictionary
    ExternalTranslated = 4,   // an English name of the external database: now French
};

struct LookupOutcome {
    LookupResult result = LookupResult::NoMatch;
    std::string voName; // the English name that goes with a known French name
};

// Looks the name held by the name subrecord at `subrecordOffset` of record r up in the external
// database, then in `dictionaryFile`; in each file the first entry that matches either way
// decides. An English name found is replaced by its French name in the record.
LookupOutcome lookupTranslation(RecordStore& store, std::int32_t record,
                                std::int32_t subrecordOffset, DictionarySet& dictionaries,
                                std::string_view dictionaryFile);

} // namespace tradorel
