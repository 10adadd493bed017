/*
 * Carries renamed cells into the records that mention them by name. The dictionaries are joined
 * into one text, from which the caller's index is made; each record's tag then decides which
 * subrecords are visited. A visit looks the old name up and, when an entry is found, writes the
 * new one into the store in place. Since that can change a subrecord's size, the walk reads it
 * again before moving on.
 */
#include "save/Propagation.h"

#include "plugin/RecordAccess.h"

#include <optional>

namespace tradorel {
namespace {

// One character, then the four of "BLX0": in "3BLX0Vivec" the name starts at index 5.
constexpr std::size_t kConditionPrefixLength = 5;

// Holds references to the store, the index and the status sink, so all three must outlive it. One
// instance serves the whole run, which lets the count add up over the records.
class Propagator {
public:
    Propagator(RecordStore& store, const DictionaryIndex& dictionary, const StatusSink& status)
        : store_(store), dictionary_(dictionary), status_(status),
          suffix_(" / " + std::to_string(store.lastRecordNumber())) {}

    // A DNAM or ANAM: the whole text before its terminating zero byte.
    void replaceWholeField(std::int32_t record, const Subrecord& field) {
        // The text is a copy, so it stays valid while the record is rewritten.
        const std::string text = peekRecordString(store_, record, field.nameText());
        if (const PairEntry* entry = dictionary_.findByFirst(text)) {
            rewriteSubrecordText(store_, record, field.offset, field.nameText(), entry->second);
            ++rewritten_;
        }
        progress(record);
    }

    // An SCVR: only a "BLX0" condition names a cell, after its five-character prefix.
    void replaceConditionName(std::int32_t record, const Subrecord& condition) {
        const std::string text = peekRecordString(store_, record, condition.data());
        // The length is tested first because compare() throws when its start lies past the end, as
        // it would for an empty text.
        if (text.size() >= kConditionPrefixLength && text.compare(1, 4, "BLX0") == 0) {
            const std::string_view name = std::string_view(text).substr(kConditionPrefixLength);
            if (const PairEntry* entry = dictionary_.findByFirst(name)) {
                // The lookup used the bare name, so the five characters before it are put back in
                // front of the new one.
                rewriteSubrecordText(store_, record, condition.offset, condition.data(),
                                     text.substr(0, kConditionPrefixLength) + entry->second);
                ++rewritten_;
            }
        }
        progress(record);
    }

    // Calls `visit` for the subrecords of the record tagged `tag`, re-reading each after the
    // visit (it may have changed its size); stops after the first when `firstOnly`.
    template <typename Visit>
    void walk(std::int32_t record, std::string_view tag, bool firstOnly, Visit visit) {
        // The first subrecord is read at offset 16. The record's size is asked for again on every
        // turn, because a visit may have made the record longer or shorter.
        std::int32_t offset = 16;
        while (offset < store_.recordSize(record)) {
            std::optional<Subrecord> sub = subrecordAt(store_.block(record), offset);
            if (!sub) {
                return; // a subrecord that does not fit ends the walk
            }
            if (sub->tag == tag) {
                (this->*visit)(record, *sub);
                if (firstOnly) {
                    return;
                }
                // next() must count from the new size; with the old one the walk would land inside
                // a subrecord or skip past the start of the following one.
                sub = subrecordAt(store_.block(record), offset);
            }
            offset = sub->next();
        }
    }

    int rewritten() const { return rewritten_; }

private:
    void progress(std::int32_t record) {
        if (status_) {
            status_(1, "Conversion Interconnexion : " + std::to_string(record) + suffix_);
        }
    }

    RecordStore& store_;
    const DictionaryIndex& dictionary_;
    const StatusSink& status_;
    std::string suffix_;
    // Goes up once for each field or condition that had an entry in the dictionary.
    int rewritten_ = 0;
};

} // namespace

std::string buildPropagationDictionary(std::string_view cellRenames, std::string_view cells,
                                       std::string_view regions,
                                       std::string_view externalDatabase) {
    std::string bytes;
    // Reserves the full length at once, so the four appends do not reallocate.
    bytes.reserve(cellRenames.size() + cells.size() + regions.size() + externalDatabase.size());
    bytes.append(cellRenames).append(cells).append(regions).append(externalDatabase);
    return bytes;
}

int propagateCellNames(RecordStore& store, const DictionaryIndex& propagation,
                       const StatusSink& status) {
    Propagator propagator(store, propagation, status);
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        const std::string tag = recordTag(store, record);
        if (tag == "CELL" || tag == "NPC_") {
            propagator.walk(record, "DNAM", false, &Propagator::replaceWholeField);
        } else if (tag == "INFO") {
            // Two separate walks, each from the start of the record, so the second one reads its
            // offsets after any change of size made by the first.
            propagator.walk(record, "ANAM", true, &Propagator::replaceWholeField);
            propagator.walk(record, "SCVR", false, &Propagator::replaceConditionName);
        }
    }
    return propagator.rewritten();
}

} // namespace tradorel
