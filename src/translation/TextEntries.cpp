#include "translation/TextEntries.h"

#include "dictionary/Dialogue.h"
#include "format/Cp1252.h"
#include "format/DatFile.h"
#include "format/Messages.h"
#include "translation/LongText.h"
#include "translation/Stretches.h"

#include <algorithm>

namespace tradorel {
namespace {

// Who says a line: its actor, else the race, class or faction it is given to.
std::string speakerOf(const RecordStore& store, std::int32_t record) {
    for (const std::string_view tag : {"ONAM", "RNAM", "CNAM", "FNAM"}) {
        const std::int32_t offset = findSubrecord(store, record, tag);
        if (offset == kNotFound) {
            continue;
        }
        if (const std::optional<Subrecord> sub = subrecordAt(store.block(record), offset)) {
            std::string text = peekRecordString(store, record, sub->data());
            if (!text.empty()) {
                return text;
            }
        }
    }
    return {};
}

// Makes and translates the entries of one stretch of the records.
class TextConverter {
  public:
    TextConverter(RecordStore& store, DictionarySet& dictionaries, ConvertedRecords& out,
                  const std::vector<std::int32_t>& owners)
        : store_(store), dictionaries_(dictionaries), out_(out), owners_(owners) {}

    // `room`: the entries to make room for at once.
    void run(const Stretch& stretch, std::size_t room) {
        out_.textEntries.reserve(room);
        RecordStore::WalkPosition walk = store_.walkFrom(stretch.first);
        for (std::int32_t record = stretch.first; record <= stretch.last; ++record) {
            const std::uint32_t tag = recordTagCode(store_, record);
            if (tag == tagCode("DIAL")) {
                checkDialogue(record);
            } else if (tag == tagCode("INFO")) {
                addLine(record, owners_[static_cast<std::size_t>(record)]);
            } else if (tag == tagCode("FACT")) {
                addRanks(record);
            } else if (tag == tagCode("MGEF")) {
                addEffect(record);
            }
            store_.passRecord(record, walk);
        }
    }

    // The entries a record of tag `tag` gives at most: one for a line or an effect, one per
    // rank for a faction, none for any other record.
    static std::size_t entriesOf(std::uint32_t tag) {
        return tag == tagCode("INFO") || tag == tagCode("MGEF") ? 1
               : tag == tagCode("FACT")                         ? kRankCount
                                                                : 0;
    }

  private:
    void note(const std::string& message) {
        out_.notices += (out_.notices.empty() ? "" : "\r") + message;
    }

    void checkDialogue(std::int32_t record) {
        const std::int32_t name = findSubrecord(store_, record, "NAME");
        if (name == kNotFound) {
            note(dialogueWithoutNameMessage(record));
        }
    }

    void addLine(std::int32_t record, std::int32_t dialogue) {
        const RecordStore& store = store_;
        const bool journal =
            dialogue >= 0 && dialogueType(store, dialogue) == DialogueType::Journal;
        const LongTextKind* kind =
            &longTextKind(journal ? TextEntries::JournalEntries : TextEntries::Responses);
        TextEntry entry;
        entry.kind = kind;
        entry.record = record;
        if (dialogue >= 0) {
            const std::int32_t name = findSubrecord(store, dialogue, "NAME");
            if (name != kNotFound) {
                entry.topic = peekRecordString(store, dialogue,
                                               subrecordAt(store.block(dialogue), name)->data());
            }
        }
        entry.speaker = journal
                            ? (findSubrecord(store, record, "QSTN") != kNotFound ? "(titre)" : "")
                            : speakerOf(store, record);
        if (findSubrecord(store, record, "INAM") == kRecordHeaderSize) {
            entry.key = recordId(store, record);
        }
        if (entry.key.empty()) {
            note(lineWithoutIdMessage(record));
        }
        addKeyedText(std::move(entry));
    }

    void addEffect(std::int32_t record) {
        TextEntry entry;
        entry.kind = &longTextKind(TextEntries::Effects);
        entry.record = record;
        entry.key = effectIndexKey(store_, record).value_or(std::string{});
        addKeyedText(std::move(entry));
    }

    // A line or a description: translated when its dictionary entry has its key and its
    // English text.
    void addKeyedText(TextEntry entry) {
        const TextField field = entryField(entry);
        std::optional<std::string> current = fieldText(store_, entry.record, field);
        if (!current) {
            return; // nothing a player reads
        }
        entry.original = std::move(*current); // the text the plugin holds, until known
        entry.marker = Marker::None;
        const TripleView* known =
            entry.key.empty()
                ? nullptr
                : dictionaries_.textDictionary(entry.kind->dictionaryFile).findByKey(entry.key);
        if (known != nullptr && !known->translation.empty()) {
            if (entry.original == known->translation) {
                entry.marker = Marker::Dictionary;
                entry.original = known->original;
            } else if (entry.original == known->original) {
                entry.marker = Marker::Dictionary;
                applyTranslation(entry, field, std::string(known->translation));
            } else {
                entry.marker = Marker::Changed;
            }
        }
        out_.textEntries.push_back(std::move(entry));
    }

    void addRanks(std::int32_t record) {
        const RecordStore& store = store_;
        const LongTextKind* kind = &longTextKind(TextEntries::Ranks);
        const std::string faction = recordId(store, record);
        for (int rank = 0; rank < kRankCount; ++rank) {
            const std::optional<Subrecord> sub = nthSubrecord(store, record, "RNAM", rank);
            if (!sub) {
                break;
            }
            TextEntry entry;
            entry.kind = kind;
            entry.record = record;
            entry.position = rank;
            entry.key = faction + "#" + std::to_string(rank + 1);
            const TextField field = entryField(entry);
            entry.original = fieldText(store, record, field).value_or(std::string{});
            entry.marker = Marker::None;
            if (sub->size != kind->fixedSize) {
                note(rankOfWrongSizeMessage(cp1252ToUtf8(faction), rank, sub->size));
            } else if (!entry.original.empty()) {
                lookUpRank(entry, field);
            }
            out_.textEntries.push_back(std::move(entry));
        }
    }

    // As a name: the external database, then the rank dictionary, each either way.
    void lookUpRank(TextEntry& entry, const TextField& field) {
        const std::string name = entry.original;
        const std::pair<const DictionaryIndex*, Marker> sources[] = {
            {&dictionaries_.externalDatabase(), Marker::External},
            {&dictionaries_.dictionary(entry.kind->dictionaryFile), Marker::Dictionary}};
        for (const auto& [index, found] : sources) {
            const std::optional<EitherWayMatch> match = index->findEitherWay(name);
            if (!match) {
                continue;
            }
            if (match->matchedSecond) {
                entry.marker = found;
                entry.original = match->entry->first;
            } else if (match->entry->second.size() >
                       static_cast<std::size_t>(entry.kind->longest)) {
                note(rankTooLongMessage(cp1252ToUtf8(match->entry->second), entry.kind->longest));
            } else {
                entry.marker = found;
                applyTranslation(entry, field, std::string(match->entry->second));
            }
            return;
        }
    }

    void applyTranslation(const TextEntry& entry, const TextField& field,
                          const std::string& translation) {
        if (!storeFieldText(store_, entry.record, field, translation)) {
            return;
        }
        // The window shows the English text as the original; a save writes the French one.
        out_.storedLongTexts.try_emplace({entry.record, field.position},
                                         StoredLongText{field, entry.original, translation});
        if (entry.kind->longest > 0 && entry.kind->fixedSize == 0 &&
            translation.size() > static_cast<std::size_t>(entry.kind->longest)) {
            note(responseTooLongMessage(cp1252ToUtf8(entry.key), translation.size(),
                                        entry.kind->longest));
        }
    }

    RecordStore& store_;
    DictionarySet& dictionaries_;
    ConvertedRecords& out_;
    const std::vector<std::int32_t>& owners_;
};

} // namespace

void convertTextEntries(Workspace& state, DictionarySet& dictionaries, const StatusSink& status,
                        int stretchCount) {
    RecordStore& store = state.plugin.store;
    const std::vector<std::int32_t> owners = dialogueOfEachRecord(store);
    // Time goes into copying and comparing the texts of the records that give entries.
    const std::vector<Stretch> stretches =
        stretchesOf(1, store.lastRecordNumber(), stretchCount, [&store](std::int32_t record) {
            return TextConverter::entriesOf(store.tagCode(record)) > 0 ? store.recordSize(record)
                                                                       : 0;
        });
    // Room for all the entries of each stretch spares its list the regrowth that would hold it
    // twice for a while; the first stretch's list becomes the plugin's, so it has room for every
    // entry. Counted before the walks, which change the records they read.
    std::vector<std::size_t> room(stretches.size(), 0);
    for (const Stretch& stretch : stretches) {
        for (std::int32_t record = stretch.first; record <= stretch.last; ++record) {
            const std::size_t entries = TextConverter::entriesOf(store.tagCode(record));
            room[stretch.index] += entries;
            room[0] += stretch.index == 0 ? 0 : entries;
        }
    }
    std::vector<ConvertedRecords> converted(stretches.size());
    walkStretches(stretches, dictionaries, [&](const Stretch& stretch, DictionarySet& set) {
        TextConverter(store, set, converted[stretch.index], owners)
            .run(stretch, room[stretch.index]);
    });
    if (const std::string notices = joinConverted(state.plugin, converted); !notices.empty()) {
        reportNotice(status, notices);
    }
}

std::vector<TextEntry> textEntriesOf(const Workspace& state, const LongTextKind& kind) {
    std::vector<TextEntry> entries;
    if (hasOwnEntries(kind)) {
        for (const TextEntry& entry : state.plugin.textEntries) {
            if (entry.kind == &kind) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
    const TextField field{std::string(kind.textSubrecord)};
    for (const Row& row : textRowsOf(state, kind)) {
        const std::optional<std::string> loaded = loadedFieldText(state, row.recordNumber, field);
        if (!loaded) {
            continue; // a record without the text
        }
        TextEntry entry;
        entry.kind = &kind;
        entry.key = row.id;
        entry.record = row.recordNumber;
        entry.original = *loaded;
        entries.push_back(std::move(entry));
    }
    return entries;
}

TextField entryField(const TextEntry& entry) {
    return TextField{std::string(entry.kind->textSubrecord), entry.position, entry.kind->fixedSize};
}

std::string entryLabel(const TextEntry& entry) {
    std::string label =
        entry.marker == Marker::None ? "" : "[" + std::string(markerText(entry.marker)) + "] ";
    for (const std::string* part : {&entry.topic, &entry.speaker}) {
        if (!part->empty()) {
            label += *part + " / ";
        }
    }
    return label + entry.key;
}

std::optional<std::string> entryText(const Workspace& state, const TextEntry& entry) {
    return fieldText(state.plugin.store, entry.record, entryField(entry));
}

std::optional<Error> storeEntryText(Workspace& state, const TextEntry& entry,
                                    std::string_view text) {
    const TextField field = entryField(entry);
    const std::optional<std::string> current = fieldText(state.plugin.store, entry.record, field);
    Error refusal{ErrorKind::NoTextField, state.plugin.path};
    refusal.record = entry.record;
    if (!current) {
        return refusal;
    }
    if (*current == text) {
        return std::nullopt;
    }
    const int longest = entry.kind->longest;
    if (longest > 0 && text.size() > static_cast<std::size_t>(longest)) {
        const bool rank = entry.kind->fixedSize > 0;
        refusal.kind = rank ? ErrorKind::RankTooLong : ErrorKind::ResponseTooLong;
        refusal.subject = rank ? std::string(text) : entry.key;
        refusal.size = static_cast<std::int64_t>(text.size());
        refusal.limit = longest;
        return refusal;
    }
    if (!storeFieldTranslation(state, entry.record, field, text)) {
        // Only a fixed field refuses a text that fits: its subrecord is of another size.
        const std::optional<Subrecord> sub =
            nthSubrecord(state.plugin.store, entry.record, field.tag, field.position);
        refusal.kind = ErrorKind::FieldOfWrongSize;
        refusal.subject = recordId(state.plugin.store, entry.record);
        refusal.index = entry.position;
        refusal.size = sub ? sub->size : 0;
        return refusal;
    }
    return std::nullopt;
}

std::optional<Error> storeImportedText(Workspace& state, const TextEntry& entry,
                                       std::string_view text) {
    const std::optional<std::string> current = entryText(state, entry);
    if (current && *current != text) {
        // As the text window, which stores no empty pane: a text is never emptied. A file can
        // hold what no one types either: control characters other than line breaks and tabs.
        Error refusal{ErrorKind::EmptyText, state.plugin.path};
        refusal.record = entry.record;
        if (text.empty()) {
            return refusal;
        }
        const auto control = std::ranges::find_if(text, [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\t';
        });
        if (control != text.end()) {
            refusal.kind = ErrorKind::ControlCharacter;
            refusal.index = static_cast<std::int32_t>(control - text.begin()) + 1;
            return refusal;
        }
    }
    return storeEntryText(state, entry, text);
}

std::optional<std::string> offeredTranslation(const TextEntry& entry, DictionarySet& dictionaries) {
    if (isNameKind(*entry.kind)) {
        const PairView* found =
            dictionaries.dictionary(entry.kind->dictionaryFile).findByFirst(entry.original);
        return found == nullptr ? std::nullopt : std::optional<std::string>(found->second);
    }
    const TripleView* found =
        dictionaries.textDictionary(entry.kind->dictionaryFile).findByKey(entry.key);
    return found == nullptr ? std::nullopt : std::optional<std::string>(found->translation);
}

} // namespace tradorel
