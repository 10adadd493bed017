/*
 * Turns records of a loaded plugin into report rows, one record for each call of convertRecord,
 * which picks the path by the record's tag. A skill takes the texts of its row from the skill
 * table and its record is just read. A record of a category has its name looked up first in the
 * category's dictionary, then in its fallback, and that lookup may rewrite the name inside the
 * store. The row is therefore built from a copy of the name made before the lookup and a second
 * reading made after it.
 */
#include "translation/CategoryExtraction.h"

#include "dictionary/Dialogue.h"
#include "dictionary/Lookup.h"
#include "dictionary/RecordShapes.h"
#include "format/RecordAccess.h"

namespace tradorel {
namespace {

void convertSkill(const RecordStore& store, DictionarySet& dictionaries, ConvertedRecords& out,
                  std::int32_t record) {
    SkillRow row;
    row.skillIndex = skillIndex(store, record);
    row.recordNumber = record;
    // An index outside the table has no entry: the row keeps empty names.
    if (row.skillIndex >= 0) {
        // The sign has to be tested before the cast: -1 as a size_t would be a huge position.
        if (const TripleView* entry = dictionaries.skillTable().findByPosition(
                static_cast<std::size_t>(row.skillIndex))) {
            row.id = entry->key;
            row.nomVo = entry->original;
            row.nomVf = entry->translation;
        }
    }
    out.skillList.push_back(std::move(row));
}

// The row carries no names, and the record's ID just when the category asks for it.
Row namelessRow(const RecordStore& store, const Category& category, std::int32_t record) {
    Row row{Marker::Nameless, {}, {}, {}, record};
    if (category.namelessRow == NamelessRow::WithId) {
        row.id = recordId(store, record);
    }
    return row;
}

void convertNamed(RecordStore& store, DictionarySet& dictionaries, ConvertedRecords& out,
                  const Category& category, std::int32_t record) {
    const std::int32_t offset = findSubrecord(store, record, category.nameSubrecord);
    const std::optional<Subrecord> name =
        offset == kNotFound ? std::nullopt : subrecordAt(store.block(record), offset);
    // One byte leaves no room for text beside the terminating zero, so such a name counts as
    // absent, and no lookup is made for it.
    if (!name || name->size <= 1) {
        if (category.namelessRow != NamelessRow::None) {
            out.lists[static_cast<std::size_t>(category.index)].push_back(
                namelessRow(store, category, record));
        }
        return;
    }

    std::string nameBefore = peekRecordString(store, record, name->nameText());
    // The lookup may replace the name in the record, so nameBefore must be read ahead of it.
    LookupOutcome outcome =
        lookupTranslation(store, record, offset, dictionaries, category.dictionaryFile);
    // A known name is an answer too: the fallback is tried on NoMatch alone, and its outcome then
    // replaces the first one.
    if (outcome.result == LookupResult::NoMatch && !category.fallbackDictionaryFile.empty()) {
        outcome =
            lookupTranslation(store, record, offset, dictionaries, category.fallbackDictionaryFile);
    }
    // Unchanged unless a lookup translated it.
    std::string nameNow = nameBefore;
    if (outcome.result == LookupResult::DictionaryTranslated ||
        outcome.result == LookupResult::ExternalTranslated) {
        // The subrecord is parsed again at its offset because `name` still describes the size and
        // place of the old text.
        nameNow =
            peekRecordString(store, record, subrecordAt(store.block(record), offset)->nameText());
    }

    Marker rowMarker = Marker::None;
    bool known = false;
    switch (outcome.result) {
    case LookupResult::NoMatch:
        break;
    case LookupResult::DictionaryTranslated:
        rowMarker = Marker::Dictionary;
        break;
    case LookupResult::ExternalTranslated:
        rowMarker = Marker::External;
        break;
    case LookupResult::DictionaryKnown:
        rowMarker = Marker::Dictionary;
        known = true;
        break;
    case LookupResult::ExternalKnown:
        rowMarker = Marker::External;
        known = true;
        break;
    }
    // For a translated record the old text is the original and the new text the translation. For a
    // known one the record already held the translation, so the original comes from the lookup and
    // nomVf repeats the unchanged name. Without a match both columns show the same text.
    Row row{rowMarker,
            {},
            known ? std::move(outcome.voName) : std::move(nameBefore),
            std::move(nameNow),
            record};
    // Cells and path grids are known by their (English) name.
    row.id = category.idSource == IdSource::Name ? row.nomVo : recordId(store, record);
    out.lists[static_cast<std::size_t>(category.index)].push_back(std::move(row));
}

} // namespace

void convertRecord(RecordStore& store, DictionarySet& dictionaries, ConvertedRecords& out,
                   std::int32_t record) {
    const std::uint32_t tag = recordTagCode(store, record);
    if (tag == tagCode("SKIL")) {
        convertSkill(store, dictionaries, out, record);
    } else if (const Category* category = findCategoryByTagCode(tag)) {
        if (category->filter == RecordFilter::Topics && !isTopic(store, record)) {
            return; // greetings, persuasion, voice and journal: names the engine knows
        }
        convertNamed(store, dictionaries, out, *category, record);
    }
}

// Must accept the same tags as the branches of convertRecord. It sees no record, so it also
// returns true for a dialogue record that the topic filter then skips.
bool convertsRecordsOf(std::uint32_t tag) {
    return tag == tagCode("SKIL") || findCategoryByTagCode(tag) != nullptr;
}

} // namespace tradorel
