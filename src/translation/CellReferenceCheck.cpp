/*
 * Lists the places of a plugin that name a cell nobody knows, without changing the store. The
 * known names are gathered first, from the plugin's own cells, the dictionary and the caller's
 * list, so a reference may name a cell that comes later in the plugin. The records are then walked
 * against the shared table of places, and each text found there is tested according to the kind of
 * its place. Script arguments are looked up in the folded set, the other texts in the exact one.
 */
#include "translation/CellReferenceCheck.h"

#include "dictionary/ScriptSource.h"
#include "format/AsciiCase.h"
#include "format/RecordAccess.h"
#include "translation/CellReferences.h"

#include <unordered_set>

namespace tradorel {
namespace {

// The cell names a reference may hold: as written, and folded for scripts.
class KnownCells {
  public:
    // lastRecordNumber is itself a valid record, hence the inclusive loop. A name that several
    // sources give is stored once, as both members are sets.
    KnownCells(const RecordStore& store, const DictionaryIndex& cellDictionary,
               const std::vector<std::string>& alsoKnown) {
        for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
            if (recordTag(store, record) != "CELL") {
                continue;
            }
            if (std::optional<std::string> name = subrecordName(store, record, "NAME")) {
                add(std::move(*name));
            }
        }
        // The second string of a pair is the translated name; a reference still holding the first
        // string is reported unless the plugin or alsoKnown has that name too.
        for (const PairView& entry : cellDictionary.entries()) {
            add(std::string(entry.second));
        }
        for (const std::string& name : alsoKnown) {
            add(name);
        }
    }

    bool knows(std::string_view name) const { return exact_.count(std::string(name)) != 0; }
    bool knowsIgnoringCase(std::string_view name) const {
        return folded_.count(foldAsciiCase(name)) != 0;
    }

  private:
    void add(const std::string& name) {
        // Empty names are kept out, so an empty destination does not pass as known because of a
        // cell without a name.
        if (!name.empty()) {
            exact_.insert(name);
            folded_.insert(foldAsciiCase(name));
        }
    }

    // Both sets are filled from the same names. With "Balmora" added, "balmora" is missing from
    // the exact set but found through the folded one.
    std::unordered_set<std::string> exact_;
    std::unordered_set<std::string> folded_;
};

} // namespace

std::vector<UnresolvedCellReference>
findUnresolvedCellReferences(const RecordStore& store, const DictionaryIndex& cellDictionary,
                             const std::vector<std::string>& alsoKnown) {
    const KnownCells known(store, cellDictionary, alsoKnown);
    std::vector<UnresolvedCellReference> unresolved;
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        const std::string tag = recordTag(store, record);
        // The table is the outer loop within a record, so a dialogue record's ANAM is reported
        // ahead of its SCVR conditions, whatever their order in the record.
        for (const CellReferencePlace& place : kCellReferencePlaces) {
            if (place.recordTag != tag) {
                continue;
            }
            auto report = [&](std::string_view text) {
                unresolved.push_back({tag, std::string(place.subrecordTag),
                                      referenceRecordId(store, record), std::string(text)});
            };
            forEachPlaceSubrecord(store, record, place, [&](const Subrecord& sub) {
                switch (place.kind) {
                case CellReferenceKind::WholeText: {
                    const std::string text = peekRecordString(store, record, sub.nameText());
                    if (!known.knows(text)) {
                        report(text);
                    }
                    break;
                }
                case CellReferenceKind::Condition: {
                    const std::string text = peekRecordString(store, record, sub.data());
                    // The name is a view into `text`, which must stay alive until the report has
                    // copied it. A condition of another type gives no name and is passed over.
                    const std::optional<std::string_view> name = conditionCellName(text);
                    if (name && !known.knows(*name)) {
                        report(*name);
                    }
                    break;
                }
                case CellReferenceKind::Script: {
                    // This view points into the record itself, which works because nothing in this
                    // walk writes to the store.
                    const std::string_view source = recordBytes(store, record, sub.data());
                    for (const ScriptString& argument : scanScriptStrings(source)) {
                        const std::string_view name =
                            source.substr(argument.offset, argument.length);
                        if (argument.kind == ScriptStringKind::CellName &&
                            !known.knowsIgnoringCase(name)) {
                            report(name);
                        }
                    }
                    break;
                }
                }
            });
        }
    }
    return unresolved;
}

} // namespace tradorel
