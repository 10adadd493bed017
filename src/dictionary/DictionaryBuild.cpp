#include "dictionary/DictionaryBuild.h"

#include "dictionary/CategoryTable.h"
#include "dictionary/Dialogue.h"
#include "dictionary/LongTextKinds.h"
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

std::optional<std::string> textOf(const RecordStore& store, std::int32_t record,
                                  std::string_view subrecordTag, TextSpan span) {
    const std::int32_t offset = findSubrecord(store, record, subrecordTag);
    const std::optional<Subrecord> sub =
        offset == kNotFound ? std::nullopt : subrecordAt(store.block(record), offset);
    if (!sub) {
        return std::nullopt;
    }
    if (span == TextSpan::Name) {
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
    explicit Collector(BuiltDictionary& file) : file_(file) {}

    void add(const std::string& key, const std::string& original, const std::string& translation,
             const std::string& id) {
        const auto [found, added] = firstTranslation_.try_emplace(key, translation);
        if (!added) {
            if (found->second != translation) {
                file_.conflicts.push_back({key, found->second, translation, id});
            }
            return;
        }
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

// How an English record finds its French counterpart.
enum class Matching {
    ByKey,           // the same key (see RecordMatching.h)
    TopicByLines,    // a topic: the French topic holding one of its lines (INFO by INAM)
    RanksByPosition, // rank names: the same faction, the same position among its ten ranks
};

// What one file is made of.
struct Source {
    std::string_view fileName;
    std::string_view caption;
    std::string_view recordTag;
    std::string_view subrecordTag;
    BuiltKind kind;
    Matching matching = Matching::ByKey;
};

// A rank name: the bytes of the faction's n-th RNAM before its first zero byte.
std::optional<std::string> rankName(const RecordStore& store, std::int32_t record, int n) {
    const std::optional<Subrecord> rank = nthSubrecord(store, record, "RNAM", n);
    if (!rank) {
        return std::nullopt;
    }
    const std::string_view bytes = recordBytes(store, record, rank->data());
    std::string name(bytes.substr(0, bytes.find('\0')));
    return name.empty() ? std::nullopt : std::optional(std::move(name));
}

// Counts one English text against its French counterpart: an entry only where both are
// usable and they differ.
void compare(BuiltDictionary& file, Collector& collector, const std::string& key,
             const std::string& original, const std::optional<std::string>& translation,
             const std::string& id) {
    if (!translation) {
        ++file.untranslated;
    } else if (*translation == original) {
        ++file.identical;
    } else {
        collector.add(key, original, *translation, id);
    }
}

class Builder {
  public:
    Builder(const RecordStore& english, const RecordStore& french, const TripleIndex* skillTable)
        : english_(english), french_(french), englishRecords_(english), frenchRecords_(french),
          skillTable_(skillTable) {}

    BuiltDictionary build(const Source& source) const {
        BuiltDictionary file;
        file.fileName = source.fileName;
        file.caption = source.caption;
        file.recordTag = source.recordTag;
        file.kind = source.kind;
        switch (source.matching) {
        case Matching::TopicByLines:
            buildTopics(file);
            return file;
        case Matching::RanksByPosition:
            buildRanks(file);
            return file;
        case Matching::ByKey:
            break;
        }
        const TextSpan span = source.kind == BuiltKind::Names ? TextSpan::Name : TextSpan::Whole;
        Collector collector(file);
        for (const KeyedRecord& record : englishRecords_.records(source.recordTag)) {
            const std::optional<std::string> original =
                textOf(english_, record.record, source.subrecordTag, span);
            if (!original) {
                continue; // nothing to translate
            }
            const KeyedRecord* counterpart =
                record.key ? frenchRecords_.find(source.recordTag, *record.key) : nullptr;
            if (!counterpart) {
                file.unmatched.push_back(record);
                continue;
            }
            const std::optional<std::string> translation =
                textOf(french_, counterpart->record, source.subrecordTag, span);
            if (!translation) {
                ++file.untranslated;
                continue;
            }
            if (*translation == *original) {
                ++file.identical;
                continue;
            }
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
    // Topic names: a topic is renamed in the French version, so it is found through its lines,
    // whose IDs (INAM) stay; a topic with no line found there is looked for by its own name.
    void buildTopics(BuiltDictionary& file) const {
        Collector collector(file);
        const std::vector<std::int32_t> englishOwners = dialogueOfEachRecord(english_);
        const std::vector<std::int32_t> frenchOwners = dialogueOfEachRecord(french_);
        std::map<std::string, std::int32_t, std::less<>> frenchTopicOfLine;
        for (const KeyedRecord& line : frenchRecords_.records("INFO")) {
            const std::int32_t owner = frenchOwners[static_cast<std::size_t>(line.record)];
            if (line.key && owner >= 0) {
                frenchTopicOfLine.try_emplace(*line.key, owner);
            }
        }
        for (const KeyedRecord& topic : englishRecords_.records("DIAL")) {
            const std::optional<std::string> name =
                textOf(english_, topic.record, "NAME", TextSpan::Name);
            if (!name || !isTopic(english_, topic.record)) {
                continue;
            }
            std::int32_t counterpart = -1;
            for (std::int32_t line = topic.record + 1;
                 line <= english_.lastRecordNumber() &&
                 englishOwners[static_cast<std::size_t>(line)] == topic.record && counterpart < 0;
                 ++line) {
                const auto found = frenchTopicOfLine.find(recordId(english_, line));
                if (found != frenchTopicOfLine.end()) {
                    counterpart = found->second;
                }
            }
            if (counterpart < 0) {
                if (const KeyedRecord* same = frenchRecords_.find("DIAL", *name)) {
                    counterpart = same->record;
                }
            }
            if (counterpart < 0 || !isTopic(french_, counterpart)) {
                file.unmatched.push_back(topic);
                continue;
            }
            compare(file, collector, *name, *name,
                    textOf(french_, counterpart, "NAME", TextSpan::Name), topic.id);
        }
    }

    // Rank names: the same faction ID, rank by rank.
    void buildRanks(BuiltDictionary& file) const {
        Collector collector(file);
        for (const KeyedRecord& faction : englishRecords_.records("FACT")) {
            const KeyedRecord* counterpart =
                faction.key ? frenchRecords_.find("FACT", *faction.key) : nullptr;
            bool unmatched = false;
            for (int rank = 0; rank < kRankCount; ++rank) {
                const std::optional<std::string> original =
                    rankName(english_, faction.record, rank);
                if (!original) {
                    continue;
                }
                if (!counterpart) {
                    unmatched = true;
                    continue;
                }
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
        const TripleView* entry =
            skillTable_ && *record.skillIndex >= 0
                ? skillTable_->at(static_cast<std::size_t>(*record.skillIndex))
                : nullptr;
        return entry ? std::optional(std::string(entry->key)) : std::nullopt;
    }

    const RecordStore& english_;
    const RecordStore& french_;
    RecordsByTag englishRecords_;
    RecordsByTag frenchRecords_;
    const TripleIndex* skillTable_;
};

std::vector<Source> sources() {
    std::vector<Source> list;
    std::set<std::string_view> claimed;
    // Path grids have no dictionary of their own: they share those of cells and regions.
    for (const Category& category : categories()) {
        if (claimed.insert(category.dictionaryFile).second) {
            // A topic's name is its ID: it is found through its lines.
            const Matching matching =
                category.filter == RecordFilter::Topics ? Matching::TopicByLines : Matching::ByKey;
            list.push_back({category.dictionaryFile, category.caption, category.recordTag,
                            category.nameSubrecord, BuiltKind::Names, matching});
        }
    }
    list.push_back({"Gmstdata.dat", "Game settings", "GMST", "STRV", BuiltKind::GameSettings});
    // Dialogue and journal lines share one dictionary.
    for (const LongTextKind& kind : longTextKinds()) {
        if (!claimed.insert(kind.dictionaryFile).second) {
            continue;
        }
        if (kind.entries == TextEntries::Ranks) {
            list.push_back({kind.dictionaryFile, kind.caption, kind.recordTag, kind.textSubrecord,
                            BuiltKind::Names, Matching::RanksByPosition});
        } else {
            list.push_back({kind.dictionaryFile, kind.caption, kind.recordTag, kind.textSubrecord,
                            BuiltKind::Texts});
        }
    }
    return list;
}

} // namespace

std::vector<BuiltDictionary> buildDictionaries(const RecordStore& english,
                                               const RecordStore& french,
                                               const TripleIndex* skillTable) {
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
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            existing.push_back(path);
        }
    }
    return existing;
}

std::optional<Error> writeDictionaries(const std::filesystem::path& folder,
                                       const std::vector<BuiltDictionary>& set) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Error{ErrorKind::CannotWrite, folder, -1, -1, {}, error.message()};
    }
    for (const BuiltDictionary& file : set) {
        const std::filesystem::path path = folder / file.fileName;
        if (auto failure = writeFileAtomically(path, file.bytes)) {
            return failure;
        }
    }
    return std::nullopt;
}

} // namespace tradorel
