#include "translation/TextEntries.h"

#include "dictionary/RecordShapes.h"
#include "dictionary/ScriptTexts.h"
#include "format/Cp1252.h"
#include "format/DatFile.h"
#include "format/TextSet.h"
#include "translation/CompiledScript.h"
#include "translation/KeptCodes.h"
#include "translation/LongText.h"
#include "translation/RecordWalk.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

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

// The English name of every DIAL record that heads lines (`owners`, see dialogueOfEachRecord),
// by record: a topic's Nom VO (its name before the load translated it, or the English name of a
// name already French), the name itself for the others. The key of a line starts with it.
std::unordered_map<std::int32_t, std::string>
englishDialogueNames(const Workspace& state, const std::vector<std::int32_t>& owners) {
    std::unordered_map<std::int32_t, std::string> names;
    const RecordStore& store = state.plugin.store;
    for (const Row& row : state.plugin.lists[static_cast<std::size_t>(topicCategory().index)]) {
        if (!row.nomVo.empty()) {
            names.emplace(row.recordNumber, row.nomVo);
        }
    }
    std::int32_t last = -1;
    for (const std::int32_t dialogue : owners) {
        if (dialogue < 0 || dialogue == last) {
            continue;
        }
        last = dialogue;
        if (names.contains(dialogue)) {
            continue;
        }
        if (std::optional<std::string> name = subrecordName(store, dialogue, "NAME")) {
            names.emplace(dialogue, std::move(*name));
        }
    }
    return names;
}

// What the walk shares: who owns each line and the topics' English names.
struct DialogueContext {
    std::vector<std::int32_t> owners;
    std::unordered_map<std::int32_t, std::string> englishNames;
    const TextMemory* memory = nullptr; // never null during the walk
};

// Makes and translates the entries of the records it visits, into `out`.
class TextConverter {
  public:
    TextConverter(RecordStore& store, DictionarySet& dictionaries, ConvertedRecords& out,
                  const DialogueContext& dialogue)
        : store_(store), dictionaries_(dictionaries), out_(out), dialogue_(dialogue) {}

    RecordUse visit(std::int32_t record) {
        const RecordShape* shape = findRecordShape(recordTagCode(store_, record));
        if (shape == nullptr) {
            return RecordUse::PassedOver;
        }
        convert(*shape, record);
        return RecordUse::Read;
    }

    // A line whose key has no entry, looked up by its INAM alone in a dictionary of the earlier
    // version.
    void addLegacyLine(TextEntry& entry) {
        const TripleView* known =
            dictionaries_.textDictionary(entry.kind->dictionaryFile).findByKey(entry.legacyKey);
        if (known != nullptr) {
            resolveKeyedText(entry, *known);
        }
    }

  private:
    // The entries of one record, as its shape and the kind of its texts say.
    void convert(const RecordShape& shape, std::int32_t record) {
        if (shape.headsLines) {
            checkDialogue(record);
        }
        // The key of the record's script texts: a line's key, else the record's.
        std::optional<std::string> key;
        if (shape.texts != nullptr) {
            const LongTextKind& texts = *shape.texts;
            switch (texts.entries) {
            case TextEntries::Responses:
            case TextEntries::JournalEntries:
                key = addLine(record);
                break;
            case TextEntries::Ranks:
                addRanks(record, texts);
                break;
            case TextEntries::GameSettings:
                addGameSetting(record, texts);
                break;
            case TextEntries::RecordTexts:
            case TextEntries::Description:
                addRecordText(record, texts, shape);
                break;
            case TextEntries::RecordRows:
            case TextEntries::ScriptTexts:
                break; // no record holds them as its own (perRecord 0)
            }
        }
        if (!shape.scriptSource.empty()) {
            addScriptTexts(record, shape.scriptSource,
                           key ? *key
                               : recordKey(store_, record, shape.key).value_or(std::string{}));
        }
    }

    void note(Notice notice) { out_.notices.push_back(std::move(notice)); }

    void checkDialogue(std::int32_t record) {
        const std::int32_t name = findSubrecord(store_, record, "NAME");
        if (name == kNotFound) {
            note({.kind = NoticeKind::DialogueWithoutName, .record = record});
        }
    }

    // Adds the line and gives its key.
    std::string addLine(std::int32_t record) {
        const RecordStore& store = store_;
        const std::int32_t dialogue = dialogue_.owners[static_cast<std::size_t>(record)];
        const TextEntries texts =
            lineTexts(dialogue >= 0 ? dialogueType(store, dialogue) : std::nullopt);
        const bool journal = texts == TextEntries::JournalEntries;
        const LongTextKind* kind = &longTextKind(texts);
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
        entry.questName = journal && findSubrecord(store, record, "QSTN") != kNotFound;
        entry.speaker = journal ? std::string() : speakerOf(store, record);
        if (const std::optional<std::string> inam = lineId(store, record)) {
            const auto english = dialogue_.englishNames.find(dialogue);
            LineKeys keys = lineKeys(english == dialogue_.englishNames.end()
                                         ? std::nullopt
                                         : std::optional<std::string_view>(english->second),
                                     *inam);
            entry.key = std::move(keys.key);
            entry.legacyKey = std::move(keys.legacy);
        }
        if (entry.key.empty()) {
            note({.kind = NoticeKind::LineWithoutId, .record = record});
        }
        std::string key = entry.key;
        addKeyedText(std::move(entry));
        return key;
    }

    // The one text of a record keyed by the record's key (an effect's description), or of the
    // header keyed by its kind's key (the plugin's description).
    void addRecordText(std::int32_t record, const LongTextKind& kind, const RecordShape& shape) {
        TextEntry entry;
        entry.kind = &kind;
        entry.record = record;
        if (kind.headerKey.empty()) {
            entry.key = recordKey(store_, record, shape.key).value_or(std::string{});
        } else if (record == 0) {
            entry.key = std::string(kind.headerKey);
        } else {
            return;
        }
        addKeyedText(std::move(entry));
    }

    // Every text of the record's script source, in subrecord `tag`, keyed by the record's key
    // and its rank.
    void addScriptTexts(std::int32_t record, std::string_view tag, const std::string& recordKey) {
        const std::int32_t offset = findSubrecord(store_, record, tag);
        if (offset == kNotFound) {
            return;
        }
        const Subrecord source = *subrecordAt(store_.block(record), offset);
        const std::vector<ScriptString> texts =
            scriptTexts(recordBytes(store_, record, source.data()));
        const LongTextKind* kind = &longTextKind(TextEntries::ScriptTexts);
        // Only a script is compiled ahead; a dialogue result is compiled when spoken.
        const bool compiled = recordTagCode(store_, record) == tagCode("SCPT");
        for (std::size_t n = 1; n <= texts.size(); ++n) {
            TextEntry entry;
            entry.kind = kind;
            entry.record = record;
            entry.subrecord = tag;
            entry.quoted = static_cast<int>(n);
            if (compiled) {
                entry.compiledLongest = longestCompiledString(texts[n - 1].kind).value_or(0);
            }
            entry.key = scriptTextKey(recordKey, entry.quoted);
            addKeyedText(std::move(entry));
        }
    }

    // A game setting's string: marked known ("V") when the game-setting dictionary has it,
    // either way; the save translates it.
    void addGameSetting(std::int32_t record, const LongTextKind& kind) {
        TextEntry entry;
        entry.kind = &kind;
        entry.record = record;
        entry.key = recordId(store_, record);
        if (!entry.key.starts_with('s')) {
            return; // a number
        }
        std::optional<std::string> text = fieldText(store_, record, entryField(entry));
        if (!text) {
            return;
        }
        entry.original = std::move(*text);
        entry.marker = Marker::None;
        if (const std::optional<EitherWayMatch> match =
                dictionaries_.dictionary(kind.dictionaryFile).findEitherWay(entry.original)) {
            entry.marker = Marker::Dictionary;
            entry.original = match->entry->first;
        } else if (!applyMemory(entry, entryField(entry))) {
            markChangedSinceMemory(entry);
        }
        out_.textEntries.push_back(std::move(entry));
    }

    // A line, a description or a script text: translated when its dictionary entry has its
    // key and its English text (a kind without a dictionary keeps its text).
    void addKeyedText(TextEntry entry) {
        const TextField field = entryField(entry);
        std::optional<std::string> current = fieldText(store_, entry.record, field);
        if (!current) {
            return; // nothing a player reads
        }
        entry.original = std::move(*current); // the text the plugin holds, until known
        entry.marker = Marker::None;
        const TripleView* known =
            entry.key.empty() || !hasDictionary(*entry.kind)
                ? nullptr
                : dictionaries_.textDictionary(entry.kind->dictionaryFile).findByKey(entry.key);
        if (known != nullptr) {
            resolveKeyedText(entry, *known);
        }
        if (entry.marker != Marker::Dictionary && !applyMemory(entry, field)) {
            markChangedSinceMemory(entry);
        }
        out_.textEntries.push_back(std::move(entry));
    }

    // The memory's entry for a text no dictionary knows as it is: applied when its English is
    // the text the record holds, told (the English given back) when the record holds its
    // French. True when it decided.
    bool applyMemory(TextEntry& entry, const TextField& field) {
        const MemoryEntry* remembered = remembers(entry);
        if (remembered == nullptr) {
            return false;
        }
        if (entry.original == remembered->french) {
            entry.marker = Marker::External;
            entry.original = remembered->english;
            return true;
        }
        if (entry.original != remembered->english ||
            (entry.quoted > 0 && badScriptTextByte(remembered->french))) {
            return false;
        }
        const std::string english = entry.original;
        if (!storeFieldText(store_, entry.record, field, remembered->french)) {
            return false; // a fixed field too short for it
        }
        entry.marker = Marker::External;
        out_.storedLongTexts.try_emplace(placeOf(entry.record, field),
                                         StoredLongText{field, english, remembered->french});
        return true;
    }

    // A text the memory knows by its key with another English text: changed since, the
    // memory's French offered.
    void markChangedSinceMemory(TextEntry& entry) const {
        if (entry.marker != Marker::Dictionary && remembers(entry) != nullptr) {
            entry.marker = Marker::Changed;
        }
    }

    const MemoryEntry* remembers(const TextEntry& entry) const {
        if (entry.key.empty()) {
            return nullptr;
        }
        const MemoryEntry* found = dialogue_.memory->find(entry.kind->name, entry.key);
        return found == nullptr || found->french.empty() ? nullptr : found;
    }

    void resolveKeyedText(TextEntry& entry, const TripleView& known) {
        if (known.translation.empty()) {
            return;
        }
        if (entry.original == known.translation) {
            entry.marker = Marker::Dictionary;
            entry.original = known.original;
        } else if (entry.original == known.original) {
            if (entry.quoted > 0 && badScriptTextByte(known.translation)) {
                note({.kind = NoticeKind::BadScriptTranslation, .subject = entry.key});
                return;
            }
            if (entry.compiledLongest > 0 && known.translation.size() > entry.compiledLongest) {
                note({.kind = NoticeKind::ResponseTooLong,
                      .subject = entry.key,
                      .size = static_cast<std::int64_t>(known.translation.size()),
                      .limit = static_cast<std::int64_t>(entry.compiledLongest)});
                return;
            }
            if (codesRefusal(store_, entry, known.translation)) {
                note({.kind = NoticeKind::CodesLostTranslation, .subject = entry.key});
                return;
            }
            entry.marker = Marker::Dictionary;
            applyTranslation(entry, entryField(entry), std::string(known.translation));
        } else {
            entry.marker = Marker::Changed;
        }
    }

    // The faction's rank names, up to the kind's count.
    void addRanks(std::int32_t record, const LongTextKind& ranks) {
        const RecordStore& store = store_;
        const LongTextKind* kind = &ranks;
        const std::string faction = recordId(store, record);
        for (int rank = 0; rank < ranks.perRecord; ++rank) {
            const std::optional<Subrecord> sub =
                nthSubrecord(store, record, kind->textSubrecord, rank);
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
                note({.kind = NoticeKind::RankOfWrongSize,
                      .subject = faction,
                      .index = rank,
                      .size = sub->size});
            } else if (!entry.original.empty()) {
                lookUpRank(entry, field);
                if (entry.marker == Marker::None && !applyMemory(entry, field)) {
                    markChangedSinceMemory(entry);
                }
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
                note({.kind = NoticeKind::RankTooLong,
                      .subject = std::string(match->entry->second),
                      .limit = entry.kind->longest});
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
        out_.storedLongTexts.try_emplace(placeOf(entry.record, field),
                                         StoredLongText{field, entry.original, translation});
        if (entry.kind->longest > 0 && entry.kind->fixedSize == 0 &&
            translation.size() > static_cast<std::size_t>(entry.kind->longest)) {
            note({.kind = NoticeKind::ResponseTooLong,
                  .subject = entry.key,
                  .size = static_cast<std::int64_t>(translation.size()),
                  .limit = entry.kind->longest});
        }
    }

    RecordStore& store_;
    DictionarySet& dictionaries_;
    ConvertedRecords& out_;
    const DialogueContext& dialogue_;
};

// Lines whose key has no entry, when a dictionary of the earlier version knows them by their
// INAM alone and the plugin holds that INAM once; the others lose their legacy key.
void convertLegacyLines(Workspace& state, DictionarySet& dictionaries,
                        const DialogueContext& dialogue, ConvertedRecords& out) {
    std::vector<TextEntry>& entries = state.plugin.textEntries;
    // Every line's verdict first: the sets hold views of the INAMs, which clearing one would
    // change under them.
    TextSet seen(entries.size());
    TextSet repeated;
    for (const TextEntry& entry : entries) {
        if (!entry.legacyKey.empty() && !seen.insert(entry.legacyKey)) {
            repeated.insert(entry.legacyKey);
        }
    }
    std::vector<char> shared(entries.size(), 0);
    if (repeated.size() > 0) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            shared[i] = repeated.contains(entries[i].legacyKey) ? 1 : 0;
        }
    }
    TextConverter converter(state.plugin.store, dictionaries, out, dialogue);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TextEntry& entry = entries[i];
        if (entry.legacyKey.empty()) {
            continue;
        }
        if (shared[i] != 0) {
            entry.legacyKey.clear();
        } else if (entry.marker == Marker::None &&
                   dictionaries.textDictionary(entry.kind->dictionaryFile).findByKey(entry.key) ==
                       nullptr) {
            converter.addLegacyLine(entry);
        }
    }
}

// The texts of the kinds that list the rows of their records (books, descriptions), as the
// memory knows them: translated when the memory's English is the record's text, their English
// given back when the record holds the memory's French, changed when the memory knows the key
// with another English text.
void rememberRowTexts(Workspace& state) {
    const TextMemory& memory = *state.plugin.memory;
    if (memory.empty()) {
        return;
    }
    RecordStore& store = state.plugin.store;
    for (const LongTextKind& kind : longTextKinds()) {
        if (hasOwnEntries(kind)) {
            continue;
        }
        const TextField field{std::string(kind.textSubrecord)};
        for (const Row& row : textRowsOf(state, kind)) {
            const MemoryEntry* remembered = memory.find(kind.name, row.id);
            if (remembered == nullptr || remembered->french.empty()) {
                continue;
            }
            const std::optional<std::string> text = fieldText(store, row.recordNumber, field);
            if (!text) {
                continue;
            }
            const FieldPlace place = placeOf(row.recordNumber, field);
            if (*text == remembered->french) {
                state.plugin.rememberedTexts[place] = {Marker::External, remembered->english};
            } else if (*text == remembered->english &&
                       storeFieldText(store, row.recordNumber, field, remembered->french)) {
                state.plugin.storedLongTexts.try_emplace(
                    place, StoredLongText{field, remembered->english, remembered->french});
                state.plugin.rememberedTexts[place] = {Marker::External, {}};
            } else {
                state.plugin.rememberedTexts[place] = {Marker::Changed, {}};
            }
        }
    }
}

} // namespace

void convertTextEntries(Workspace& state, DictionarySet& dictionaries, const StatusSink& status,
                        WalkThreads threads) {
    RecordStore& store = state.plugin.store;
    std::vector<std::int32_t> owners = dialogueOfEachRecord(store);
    std::unordered_map<std::int32_t, std::string> englishNames =
        englishDialogueNames(state, owners);
    const DialogueContext dialogue{std::move(owners), std::move(englishNames),
                                   state.plugin.memory.get()};
    // How many entries each record may give, counted before the walks, which change the records
    // they read.
    std::vector<std::uint8_t> entries(store.recordCount());
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        entries[static_cast<std::size_t>(record)] =
            static_cast<std::uint8_t>(entriesAtMost(store.tagCode(record)));
    }
    // Time goes into copying and comparing the texts of the records that give entries; the
    // header holds the description.
    RecordWalk walk(store, {.threads = threads,
                            .weightOf = [&store, &entries](std::int32_t record) -> std::int64_t {
                                return entries[static_cast<std::size_t>(record)] > 0
                                           ? store.recordSize(record)
                                           : 0;
                            },
                            .dictionaries = &dictionaries});
    // Room for all the entries of each share spares its list the regrowth that would hold it
    // twice for a while; the first share's list becomes the plugin's, so it has room for every
    // entry.
    const auto roomFor = [&entries](const WorkShare& share) {
        const auto first = entries.begin() + (share.index == 0 ? 0 : share.first);
        const auto end = share.index == 0 ? entries.end() : entries.begin() + share.last + 1;
        return std::accumulate(first, end, std::size_t{0});
    };
    std::vector<ConvertedRecords> converted(walk.shares().size());
    walk.walk([&](const ShareOfWalk& share) {
        ConvertedRecords& out = converted[share.records.index];
        out.textEntries.reserve(roomFor(share.records));
        return TextConverter(store, *share.dictionaries, out, dialogue);
    });
    std::vector<Notice> notices = joinConverted(state.plugin, converted);
    // Whether an INAM is unambiguous is known once every line is seen.
    std::vector<ConvertedRecords> legacy(1);
    convertLegacyLines(state, dictionaries, dialogue, legacy.front());
    for (Notice& more : joinConverted(state.plugin, legacy)) {
        notices.push_back(std::move(more));
    }
    rememberRowTexts(state);
    reportNotices(status, notices);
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
    for (const Row& row : textRowsOf(state, kind)) {
        TextEntry entry = rowTextEntry(state, kind, row);
        if (entry.record >= 0) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

TextEntry rowTextEntry(const Workspace& state, const LongTextKind& kind, const Row& row) {
    const TextField field{std::string(kind.textSubrecord)};
    TextEntry entry{&kind, row.id, row.recordNumber};
    const std::optional<std::string> loaded = loadedFieldText(state, row.recordNumber, field);
    if (!loaded) {
        entry.record = -1; // a record without the text
        return entry;
    }
    entry.original = *loaded;
    const auto remembered = state.plugin.rememberedTexts.find(placeOf(row.recordNumber, field));
    if (remembered != state.plugin.rememberedTexts.end()) {
        entry.marker = remembered->second.marker;
        if (!remembered->second.english.empty()) {
            entry.original = remembered->second.english;
        }
    }
    return entry;
}

TextField entryField(const TextEntry& entry) {
    const std::string_view tag =
        entry.subrecord.empty() ? entry.kind->textSubrecord : entry.subrecord;
    return TextField{std::string(tag), entry.position, entry.kind->fixedSize,
                     entry.kind->fieldOffset, entry.quoted};
}

std::string entryLabel(const TextEntry& entry, std::string_view speaker) {
    std::string label =
        entry.marker == Marker::None ? "" : "[" + std::string(markerText(entry.marker)) + "] ";
    for (const std::string_view part : {std::string_view(entry.topic), speaker}) {
        if (!part.empty()) {
            label += std::string(part) + " / ";
        }
    }
    // The topic shown, a line's key is told by its INAM.
    const std::size_t slash = entry.topic.empty() ? std::string::npos : entry.key.rfind('/');
    return label + (slash == std::string::npos ? entry.key : entry.key.substr(slash + 1));
}

std::optional<std::string> entryText(const Workspace& state, const TextEntry& entry) {
    return fieldText(state.plugin.store, entry.record, entryField(entry));
}

std::optional<Error> storeEntryText(Workspace& state, const TextEntry& entry,
                                    std::string_view text) {
    const TextField field = entryField(entry);
    const std::optional<std::string> current = fieldText(state.plugin.store, entry.record, field);
    if (!current) {
        return Error::noTextField();
    }
    if (*current == text) {
        return std::nullopt;
    }
    if (const std::optional<std::size_t> bad =
            entry.quoted > 0 ? badScriptTextByte(text) : std::nullopt) {
        return Error::badScriptText(entry.key, static_cast<std::int64_t>(*bad));
    }
    if (std::optional<Error> lost = codesRefusal(state.plugin.store, entry, text)) {
        return lost;
    }
    // A script's compiled data holds its texts behind their lengths.
    const int longest =
        entry.compiledLongest > 0 ? static_cast<int>(entry.compiledLongest) : entry.kind->longest;
    if (longest > 0 && text.size() > static_cast<std::size_t>(longest)) {
        const TextEntries shape = entry.kind->entries;
        const auto size = static_cast<std::int64_t>(text.size());
        return shape == TextEntries::Ranks ? Error::rankTooLong(std::string(text), longest)
               : shape == TextEntries::Description
                   ? Error::descriptionTooLong(entry.key, size, longest)
                   : Error::responseTooLong(entry.key, size, longest);
    }
    if (!storeFieldTranslation(state, entry.record, field, text)) {
        if (entry.kind->entries != TextEntries::Ranks) {
            return Error::noTextField();
        }
        // Only a fixed field refuses a text that fits: its subrecord is of another size.
        const std::optional<Subrecord> sub =
            nthSubrecord(state.plugin.store, entry.record, field.tag, field.position);
        return Error::fieldOfWrongSize(recordId(state.plugin.store, entry.record), entry.position,
                                       sub ? sub->size : 0);
    }
    return std::nullopt;
}

std::optional<Error> storeImportedText(Workspace& state, const TextEntry& entry,
                                       std::string_view text) {
    const std::optional<std::string> current = entryText(state, entry);
    if (current && *current != text) {
        // As the text window, which stores no empty pane: a text is never emptied. A file can
        // hold what no one types either: control characters other than line breaks and tabs.
        if (text.empty()) {
            return Error::emptyText();
        }
        const auto control = std::ranges::find_if(text, [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\t';
        });
        if (control != text.end()) {
            return Error::controlCharacter(control - text.begin());
        }
    }
    return storeEntryText(state, entry, text);
}

std::optional<std::string> offeredTranslation(const TextEntry& entry, DictionarySet& dictionaries,
                                              const TextMemory* memory) {
    if (const MemoryEntry* remembered = memory == nullptr || entry.key.empty()
                                            ? nullptr
                                            : memory->find(entry.kind->name, entry.key);
        remembered != nullptr && !remembered->french.empty()) {
        return remembered->french;
    }
    if (!hasDictionary(*entry.kind)) {
        return std::nullopt;
    }
    if (isNameKind(*entry.kind)) {
        const PairView* found =
            dictionaries.dictionary(entry.kind->dictionaryFile).findByFirst(entry.original);
        return found == nullptr ? std::nullopt : std::optional<std::string>(found->second);
    }
    const TripleIndex& dictionary = dictionaries.textDictionary(entry.kind->dictionaryFile);
    const TripleView* found = dictionary.findByKey(entry.key);
    if (found == nullptr && !entry.legacyKey.empty()) {
        found = dictionary.findByKey(entry.legacyKey);
    }
    return found == nullptr ? std::nullopt : std::optional<std::string>(found->translation);
}

} // namespace tradorel
