/*
 * Turns an English and a French record store into a list of dictionary files held in memory, then
 * writes them to a folder as a separate step. sources() settles which files there are and in what
 * order. One Builder, which holds the record indexes and the dialogue matching of both stores,
 * runs over each source and picks a pairing method from its counterpart value. That method reads
 * the English texts, looks up the French ones, and either counts the outcome in the
 * BuiltDictionary or passes the pair to a Collector, which appends it to the file's bytes. A
 * caller can therefore inspect the set before anything reaches the disk.
 */
#include "dictionary/DictionaryBuild.h"

#include "dictionary/CategoryTable.h"
#include "dictionary/DialogueMatching.h"
#include "dictionary/LongTextKinds.h"
#include "dictionary/Paths.h"
#include "dictionary/RecordShapes.h"
#include "dictionary/ScriptTexts.h"
#include "format/AtomicFile.h"
#include "format/DatFile.h"
#include "format/RecordAccess.h"

#include <map>
#include <set>
#include <system_error>

namespace tradorel {
namespace {

// How a text is read from its subrecord.
enum class TextSpan {
    Name,  // a name: the data without its terminating zero byte, usable when size > 1
    Whole, // a game setting or a long text: all its data, usable when not empty
};

// A missing subrecord and an unusable text both give nullopt. On the English side that means
// nothing to translate; on the French side it counts as untranslated.
std::optional<std::string> textOf(const RecordStore& store, std::int32_t record,
                                  std::string_view subrecordTag, TextSpan span) {
    const std::int32_t offset = findSubrecord(store, record, subrecordTag);
    const std::optional<Subrecord> sub =
        offset == kNotFound ? std::nullopt : subrecordAt(store.block(record), offset);
    if (!sub) {
        return std::nullopt;
    }
    if (span == TextSpan::Name) {
        // A size of 1 is the zero byte alone, so the shortest usable name has a size of 2: one
        // character and its terminator.
        return sub->size > 1 ? std::optional(peekRecordString(store, record, sub->nameText()))
                             : std::nullopt;
    }
    std::string text = peekRecordString(store, record, sub->data());
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

// Collects the entries of one file: the first translation of a key wins, a different later
// one is a conflict.
class Collector {
  public:
    // Keeps a reference, so the file must outlive the collector. The map of keys starts empty, so
    // each file needs one collector for its whole build: a second one would write the same keys
    // again.
    explicit Collector(BuiltDictionary& file) : file_(file) {}

    void add(const std::string& key, const std::string& original, const std::string& translation,
             const std::string& id) {
        // try_emplace leaves an existing value alone, so found->second is the translation already
        // written. If "Guard" comes with "Garde", then "Garde", then "Gardien", one entry is
        // written, the second call does nothing and the third records a conflict that keeps
        // "Garde".
        const auto [found, added] = firstTranslation_.try_emplace(key, translation);
        if (!added) {
            if (found->second != translation) {
                file_.conflicts.push_back({key, found->second, translation, id});
            }
            return;
        }
        // Text dictionaries hold triples (key, original, translation), the others pairs (original,
        // translation). The triple order is the one encodeTriples uses; changing it here alone
        // would make a TripleIndex look up the wrong column.
        if (file_.kind == BuiltKind::Texts) {
            appendString(file_.bytes, key);
        }
        appendString(file_.bytes, original);
        appendString(file_.bytes, translation);
        ++file_.written;
    }

  private:
    BuiltDictionary& file_;
    std::map<std::string, std::string> firstTranslation_;
};

// What one file is made of.
struct Source {
    std::string_view fileName;
    std::string_view caption;
    std::string_view recordTag;
    std::string_view subrecordTag;
    BuiltKind kind;
    Counterpart counterpart = Counterpart::SameKey;
};

// A rank name: the bytes of the faction's n-th rank subrecord before its first zero byte.
std::optional<std::string> rankName(const RecordStore& store, std::int32_t record, int n) {
    // n counts from 0 and includes subrecords with an empty name, so a blank rank does not shift
    // the ones after it.
    const std::optional<Subrecord> rank =
        nthSubrecord(store, record, longTextKind(TextEntries::Ranks).textSubrecord, n);
    if (!rank) {
        return std::nullopt;
    }
    // When there is no zero byte, find returns npos and substr keeps all the bytes.
    const std::string_view bytes = recordBytes(store, record, rank->data());
    std::string name(bytes.substr(0, bytes.find('\0')));
    return name.empty() ? std::nullopt : std::optional(std::move(name));
}

// The texts of the record's script source, in order; none for a record without one.
std::vector<std::string> scriptTextsOf(const RecordStore& store, std::int32_t record) {
    // A record type that has no script source gives no tag, which is treated like a record whose
    // source subrecord is missing: both return an empty list.
    const std::optional<std::string_view> tag = scriptSourceOf(recordTagCode(store, record));
    const std::int32_t offset = tag ? findSubrecord(store, record, *tag) : kNotFound;
    if (offset == kNotFound) {
        return {};
    }
    const std::string_view source =
        recordBytes(store, record, subrecordAt(store.block(record), offset)->data());
    std::vector<std::string> texts;
    // Offsets and lengths are relative to the source view; each text is copied out of it, so the
    // result does not depend on the store's bytes.
    for (const ScriptString& text : scriptTexts(source)) {
        texts.emplace_back(source.substr(text.offset, text.length));
    }
    return texts;
}

// Counts one English text against its French counterpart: an entry only where both are
// usable and they differ.
void compare(BuiltDictionary& file, Collector& collector, const std::string& key,
             const std::string& original, const std::optional<std::string>& translation,
             const std::string& id) {
    // The missing case has to come first, since the next test dereferences the translation. Each
    // call ends in exactly one of the three branches.
    if (!translation) {
        ++file.untranslated;
    } else if (*translation == original) {
        ++file.identical;
    } else {
        collector.add(key, original, *translation, id);
    }
}

// Holds what is shared by all the files of a set. The record indexes and the dialogue matching are
// made once in the constructor, and build() is const, so sources can be built in any order. The
// stores and the skill table are not copied and must outlive the builder; the skill table may be
// null.
class Builder {
  public:
    Builder(const RecordStore& english, const RecordStore& french, const TripleIndex* skillTable)
        : english_(english), french_(french), englishRecords_(english), frenchRecords_(french),
          dialogue_(english, french), skillTable_(skillTable) {}

    BuiltDictionary build(const Source& source) const {
        BuiltDictionary file;
        file.fileName = source.fileName;
        file.caption = source.caption;
        file.recordTag = source.recordTag;
        file.kind = source.kind;
        // Four of the counterpart kinds have a method of their own and return from here. SameKey
        // goes on to the loop below, which looks for the French record of the same tag and key.
        switch (source.counterpart) {
        case Counterpart::TopicByLines:
            buildTopics(file);
            return file;
        case Counterpart::LineInTopic:
            buildLines(file);
            return file;
        case Counterpart::ScriptTexts:
            buildScriptTexts(file);
            return file;
        case Counterpart::RankByPosition:
            buildRanks(file);
            return file;
        case Counterpart::SameKey:
            break;
        }
        const TextSpan span = source.kind == BuiltKind::Names ? TextSpan::Name : TextSpan::Whole;
        Collector collector(file);
        for (const KeyedRecord& record : englishRecords_.records(source.recordTag)) {
            const std::optional<std::string> original =
                textOf(english_, record.record, source.subrecordTag, span);
            // Tested before the French record is looked up, so a record without English text never
            // appears among the unmatched ones.
            if (!original) {
                continue; // nothing to translate
            }
            // A record without a key cannot be looked up and ends as unmatched, like one whose key
            // the French store does not have.
            const KeyedRecord* counterpart =
                record.key ? frenchRecords_.find(source.recordTag, *record.key) : nullptr;
            if (!counterpart) {
                file.unmatched.push_back(record);
                continue;
            }
            const std::optional<std::string> translation =
                textOf(french_, counterpart->record, source.subrecordTag, span);
            // The same outcomes in the same order as compare(). The key is worked out afterwards,
            // so withoutKey counts only texts that are usable in both versions and differ.
            if (!translation) {
                ++file.untranslated;
                continue;
            }
            if (*translation == *original) {
                ++file.identical;
                continue;
            }
            // Names and game settings are stored under their English text, not their record ID.
            // Two records both named "Iron Key" thus share one entry, and differing French names
            // for them become a conflict.
            if (source.kind != BuiltKind::Texts) {
                collector.add(*original, *original, *translation, record.id);
            } else if (const std::optional<std::string> key = textKey(record)) {
                collector.add(*key, *original, *translation, record.id);
            } else {
                ++file.withoutKey;
            }
        }
        return file;
    }

  private:
    // Topic names: a topic is renamed in the French version, so it is found through its lines.
    void buildTopics(BuiltDictionary& file) const {
        Collector collector(file);
        const std::vector<DialogueGroup>& groups = dialogue_.english();
        for (std::size_t group = 0; group < groups.size(); ++group) {
            const DialogueGroup& topic = groups[group];
            // An empty optional is unequal to Topic, so a DIAL without a type is skipped along
            // with those of the other types.
            if (topic.type != DialogueType::Topic || topic.name.empty()) {
                continue;
            }
            const DialogueGroup* counterpart = dialogue_.counterpart(group);
            if (counterpart == nullptr) {
                file.unmatched.push_back(keyedDialogue(topic));
                continue;
            }
            // An empty French name is turned into nullopt so that it counts as untranslated
            // instead of becoming an entry with an empty translation.
            compare(file, collector, topic.name, topic.name,
                    counterpart->name.empty() ? std::nullopt : std::optional(counterpart->name),
                    topic.name);
        }
    }

    // Lines of dialogue and journal entries, keyed by their topic's English name and INAM.
    void buildLines(BuiltDictionary& file) const {
        Collector collector(file);
        const std::string_view text = longTextKind(TextEntries::Responses).textSubrecord;
        const std::vector<DialogueGroup>& groups = dialogue_.english();
        for (std::size_t group = 0; group < groups.size(); ++group) {
            const DialogueGroup& dialogue = groups[group];
            // lines and lineIds run in parallel: the same index gives a record and its INAM, and
            // is also what counterpartLine expects.
            for (std::size_t line = 0; line < dialogue.lines.size(); ++line) {
                const std::int32_t record = dialogue.lines[line];
                const std::optional<std::string> original =
                    textOf(english_, record, text, TextSpan::Whole);
                if (!original) {
                    continue; // nothing to translate
                }
                const std::string& id = dialogue.lineIds[line];
                const std::int32_t counterpart = dialogue_.counterpartLine(group, line);
                if (counterpart < 0) {
                    file.unmatched.push_back(keyedLine(record, id));
                    continue;
                }
                // The key joins the topic name to the INAM because an INAM may recur under another
                // topic. The name is the English one, even where the French topic is called
                // something else. The bare INAM is passed last, to identify the line in a
                // conflict.
                compare(file, collector, lineKeys(dialogue.name, id).key, *original,
                        textOf(french_, counterpart, text, TextSpan::Whole), id);
            }
        }
    }

    // Script texts: those of a script and of the French script of the same name, those of a
    // dialogue result and of the matched line's, paired rank by rank when there are as many.
    void buildScriptTexts(BuiltDictionary& file) const {
        // Both loops below feed this one collector, so the first translation of a key wins across
        // scripts and dialogue results together, with scripts going first.
        Collector collector(file);
        const std::string_view scripts = longTextKind(TextEntries::ScriptTexts).recordTag;
        for (const KeyedRecord& script : englishRecords_.records(scripts)) {
            const std::vector<std::string> texts = scriptTextsOf(english_, script.record);
            if (texts.empty()) {
                continue;
            }
            const KeyedRecord* counterpart =
                script.key ? frenchRecords_.find(scripts, *script.key) : nullptr;
            if (counterpart == nullptr) {
                file.unmatched.push_back(script);
                continue;
            }
            // A counterpart was found, which happens only when the script has a key, so the key
            // can be dereferenced here.
            pairScriptTexts(file, collector, scripts, script, *script.key, texts,
                            scriptTextsOf(french_, counterpart->record));
        }
        const std::vector<DialogueGroup>& groups = dialogue_.english();
        for (std::size_t group = 0; group < groups.size(); ++group) {
            const DialogueGroup& dialogue = groups[group];
            for (std::size_t line = 0; line < dialogue.lines.size(); ++line) {
                const std::int32_t record = dialogue.lines[line];
                const std::vector<std::string> texts = scriptTextsOf(english_, record);
                if (texts.empty()) {
                    continue;
                }
                const std::string& id = dialogue.lineIds[line];
                // A line without counterpart is listed with the lines.
                const std::int32_t counterpart = dialogue_.counterpartLine(group, line);
                // The tag given below is that of the lines, not of the scripts: this file draws on
                // two record types, and a mismatch has to name the one it came from.
                if (counterpart >= 0) {
                    pairScriptTexts(file, collector, longTextKind(TextEntries::Responses).recordTag,
                                    keyedLine(record, id), lineKeys(dialogue.name, id).key, texts,
                                    scriptTextsOf(french_, counterpart));
                }
            }
        }
    }

    void pairScriptTexts(BuiltDictionary& file, Collector& collector, std::string_view tag,
                         const KeyedRecord& record, const std::string& recordKey,
                         const std::vector<std::string>& english,
                         const std::vector<std::string>& french) const {
        // With 3 English texts and 2 French ones, nothing tells which is missing, and pairing by
        // rank could join unrelated texts. The whole record is set aside with both counts, and
        // none of its texts is written. A French record without any script text lands here too,
        // with a count of 0.
        if (english.size() != french.size()) {
            file.mismatched.push_back({std::string(tag), record, static_cast<int>(english.size()),
                                       static_cast<int>(french.size())});
            return;
        }
        for (std::size_t n = 0; n < english.size(); ++n) {
            // Ranks in the key start at 1: the text at index 0 is stored under number 1.
            compare(file, collector, scriptTextKey(recordKey, static_cast<int>(n) + 1), english[n],
                    french[n], record.id);
        }
    }

    // Makes the entry for the unmatched list. The name serves as both ID and key; buildTopics has
    // already skipped empty names.
    static KeyedRecord keyedDialogue(const DialogueGroup& dialogue) {
        KeyedRecord keyed;
        keyed.record = dialogue.record;
        keyed.id = dialogue.name;
        keyed.key = dialogue.name;
        return keyed;
    }

    static KeyedRecord keyedLine(std::int32_t record, const std::string& id) {
        KeyedRecord keyed;
        keyed.record = record;
        keyed.id = id;
        // Without an INAM the key stays unset rather than becoming an empty string, so the line
        // reads as having no key.
        if (!id.empty()) {
            keyed.key = id;
        }
        return keyed;
    }

    // Rank names: the same faction ID, rank by rank.
    void buildRanks(BuiltDictionary& file) const {
        Collector collector(file);
        const LongTextKind& ranks = longTextKind(TextEntries::Ranks);
        for (const KeyedRecord& faction : englishRecords_.records(ranks.recordTag)) {
            const KeyedRecord* counterpart =
                faction.key ? frenchRecords_.find(ranks.recordTag, *faction.key) : nullptr;
            // Set when a faction without a French counterpart has at least one rank name. The
            // faction is then listed once after the loop, however many names it has, and not at
            // all if it has none.
            bool unmatched = false;
            for (int rank = 0; rank < ranks.perRecord; ++rank) {
                const std::optional<std::string> original =
                    rankName(english_, faction.record, rank);
                if (!original) {
                    continue;
                }
                if (!counterpart) {
                    unmatched = true;
                    continue;
                }
                // Stored under the English rank name, so factions that use the same name share one
                // entry. If their French names differ, the first faction's is kept and the
                // conflict carries the ID of the later one.
                compare(file, collector, *original, *original,
                        rankName(french_, counterpart->record, rank), faction.id);
            }
            if (unmatched) {
                file.unmatched.push_back(faction);
            }
        }
    }

    // The key a text is stored under: the record's key (its ID, a line's INAM, an effect's
    // index), or for a skill the key the skill table gives its index.
    std::optional<std::string> textKey(const KeyedRecord& record) const {
        if (!record.skillIndex) {
            return record.key;
        }
        // The index is a position in the skill table. Its sign is tested before the cast, because
        // -1 would turn into a huge unsigned position. A null table, a negative index and a
        // position without an entry all give no key.
        const TripleView* entry =
            skillTable_ && *record.skillIndex >= 0
                ? skillTable_->findByPosition(static_cast<std::size_t>(*record.skillIndex))
                : nullptr;
        return entry ? std::optional(std::string(entry->key)) : std::nullopt;
    }

    const RecordStore& english_;
    const RecordStore& french_;
    RecordsByTag englishRecords_;
    RecordsByTag frenchRecords_;
    DialogueMatching dialogue_;
    const TripleIndex* skillTable_;
};

// Lists the files to build, in the order of the finished set. A Source holds views of the category
// and kind tables' strings, not copies, so those strings must outlive the list.
std::vector<Source> sources() {
    std::vector<Source> list;
    std::set<std::string_view> claimed;
    // Path grids have no dictionary of their own: they share those of cells and regions.
    for (const Category& category : categories()) {
        // insert reports false for a file name already taken, so the first category that names a
        // file decides its caption, record tag and counterpart, and later ones add nothing.
        if (claimed.insert(category.dictionaryFile).second) {
            list.push_back({category.dictionaryFile, category.caption, category.recordTag,
                            category.nameSubrecord, BuiltKind::Names, category.counterpart});
        }
    }
    const LongTextKind& settings = longTextKind(TextEntries::GameSettings);
    list.push_back({kGameSettingFile, "Game settings", settings.recordTag, settings.textSubrecord,
                    BuiltKind::GameSettings});
    // Claimed by hand so that the loop below passes over any kind that names the same file.
    claimed.insert(kGameSettingFile);
    // Dialogue and journal lines share one dictionary; the description has none.
    for (const LongTextKind& kind : longTextKinds()) {
        // hasDictionary is tested first, so a kind without a dictionary claims no file name. One
        // source is enough for dialogue and journal lines, since buildLines goes through every
        // DIAL whatever its type.
        if (!hasDictionary(kind) || !claimed.insert(kind.dictionaryFile).second) {
            continue;
        }
        list.push_back({kind.dictionaryFile, kind.caption, kind.recordTag, kind.textSubrecord,
                        isNameKind(kind) ? BuiltKind::Names : BuiltKind::Texts, kind.counterpart});
    }
    return list;
}

} // namespace

std::vector<BuiltDictionary> buildDictionaries(const RecordStore& english,
                                               const RecordStore& french,
                                               const TripleIndex* skillTable) {
    // One builder serves the whole set, so the records are indexed and the dialogue matched once
    // rather than once per file.
    const Builder builder(english, french, skillTable);
    std::vector<BuiltDictionary> set;
    for (const Source& source : sources()) {
        set.push_back(builder.build(source));
    }
    return set;
}

std::vector<std::filesystem::path>
existingDictionaryFiles(const std::filesystem::path& folder,
                        const std::vector<BuiltDictionary>& set) {
    std::vector<std::filesystem::path> existing;
    for (const BuiltDictionary& file : set) {
        std::error_code error;
        const std::filesystem::path path = folder / file.fileName;
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // existing. The error code keeps the call from throwing; a path whose status cannot be
        // determined at all counts as absent.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            existing.push_back(path);
        }
    }
    return existing;
}

std::optional<Error> writeDictionaries(const std::filesystem::path& folder,
                                       const std::vector<BuiltDictionary>& set) {
    std::error_code error;
    // A folder that is already there is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Error::cannotWrite(folder, error.message());
    }
    for (const BuiltDictionary& file : set) {
        const std::filesystem::path path = folder / file.fileName;
        // Files are written one by one in set order. If the third fails, the first two are already
        // in place and stay there, and the rest are not attempted.
        if (auto failure = writeFileAtomically(path, file.bytes)) {
            return failure;
        }
    }
    return std::nullopt;
}

} // namespace tradorel
