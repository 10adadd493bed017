/*
 * Reads the list of masters from a plugin's header record, finds those files in a folder and
 * gathers the cell and topic names they hold. masterEntries walks the header; readMastersOf takes
 * the names from it, loads each file found into a temporary store and lets readNames fill its
 * MasterLookup. The last two functions combine those lookups with dictionaries, giving known cell
 * names and topic rows. recordMasterSize goes the other way, writing a size back at the offset
 * masterEntries noted.
 */
#include "translation/MasterFiles.h"

#include "dictionary/CategoryTable.h"
#include "dictionary/Dialogue.h"
#include "format/AsciiCase.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace tradorel {
namespace {

// An exact name wins; otherwise the folder is walked for a regular file whose name differs only in
// ASCII case. Errors go to the error code, so an unreadable folder gives nothing instead of
// throwing.
std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& folder,
                                                  const std::string& name) {
    std::error_code error;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::is_regular_file(exact, error)) {
        return exact;
    }
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (equalsIgnoringAsciiCase(entry->path().filename().string(), name) &&
            entry->is_regular_file(error)) {
            return entry->path();
        }
    }
    return std::nullopt;
}

// The names of the master's cells and topics, in record order; with `withNamed`, those its
// lines' context is told by.
void readNames(const RecordStore& store, MasterLookup& master, bool withNamed) {
    std::string journal; // the quest whose entries follow
    // Starts at 1 because record 0 is the file header. Record order matters here: an INFO record
    // belongs to the DIAL record before it.
    for (std::int32_t record = 1; record <= store.lastRecordNumber(); ++record) {
        const std::uint32_t tag = recordTagCode(store, record);
        if (withNamed) {
            if (const Category* category = findCategoryByTagCode(tag);
                category != nullptr && category->namedByLines) {
                std::optional<std::string> name =
                    subrecordName(store, record, category->nameSubrecord);
                if (name && !name->empty()) {
                    master.named.push_back({tag, recordId(store, record), std::move(*name)});
                }
            } else if (tag == tagCode("DIAL")) {
                // A journal topic sets the quest name, and any other dialogue type empties it, so
                // the INFO records that follow are taken as quest titles only under a journal, and
                // only when they carry QSTN.
                journal = dialogueType(store, record) == DialogueType::Journal
                              ? subrecordName(store, record, "NAME").value_or(std::string{})
                              : std::string{};
            } else if (tag == tagCode("INFO") && !journal.empty() &&
                       findSubrecord(store, record, "QSTN") != kNotFound) {
                // A journal entry's text has no zero byte after it: the whole data.
                const std::int32_t text = findSubrecord(store, record, "NAME");
                if (const auto sub =
                        text == kNotFound ? std::nullopt : subrecordAt(store.block(record), text)) {
                    master.questTitles.emplace_back(journal,
                                                    peekRecordString(store, record, sub->data()));
                }
            } else if (tag != tagCode("INFO")) {
                journal.clear();
            }
        }
        std::vector<std::string>* names = nullptr;
        if (tag == tagCode("CELL")) {
            names = &master.cells;
        } else if (tag == tagCode("DIAL") && isTopic(store, record)) {
            names = &master.topics;
        } else {
            continue;
        }
        std::optional<std::string> name = subrecordName(store, record, "NAME");
        if (name && !name->empty()) {
            names->push_back(std::move(*name));
        }
    }
}

} // namespace

std::vector<MasterEntry> masterEntries(const RecordStore& plugin) {
    std::vector<MasterEntry> masters;
    // An empty store has no block 0 to read.
    if (plugin.lastRecordNumber() < 0) {
        return masters;
    }
    const std::string_view header = plugin.block(0);
    for (std::int32_t offset = kRecordHeaderSize;;) {
        const std::optional<Subrecord> sub = subrecordAt(header, offset);
        if (!sub) {
            break;
        }
        if (sub->hasTag("MAST")) {
            // No size is known yet; the offset -1 says so until a DATA subrecord follows.
            masters.push_back({peekRecordString(plugin, 0, sub->data()), std::nullopt, -1});
        } else if (sub->hasTag("DATA") && !masters.empty() && sub->size == 8 &&
                   !masters.back().recordedSize) {
            // A DATA subrecord belongs to the latest MAST, and only its first 8-byte one counts.
            // The size is two little-endian words, low one first: words 5 and 1 give 4294967301.
            const auto data = static_cast<std::int32_t>(sub->data().offset);
            masters.back().recordedSize = std::uint64_t{readUint32Le(header.data() + data)} |
                                          std::uint64_t{readUint32Le(header.data() + data + 4)}
                                              << 32;
            masters.back().sizeOffset = data;
        }
        offset = sub->next();
    }
    return masters;
}

std::vector<std::string> masterFileNames(const RecordStore& plugin) {
    std::vector<std::string> names;
    for (MasterEntry& master : masterEntries(plugin)) {
        names.push_back(std::move(master.name));
    }
    return names;
}

// The entry must come from masterEntries on this same plugin with its header unchanged since, as
// sizeOffset is a position in block 0. Eight bytes replace eight, low word first. A master listed
// without a size is left alone.
void recordMasterSize(RecordStore& plugin, const MasterEntry& master, std::uint64_t size) {
    if (master.sizeOffset < 0) {
        return;
    }
    char bytes[8];
    writeUint32Le(bytes, static_cast<std::uint32_t>(size));
    writeUint32Le(bytes + 4, static_cast<std::uint32_t>(size >> 32));
    replaceSubrecordData(plugin, 0, master.sizeOffset, 8, std::string_view(bytes, 8));
}

std::vector<MasterLookup> readMastersOf(const RecordStore& plugin,
                                        const std::filesystem::path& folder, bool withNamed) {
    std::vector<MasterLookup> masters;
    for (std::string& name : masterFileNames(plugin)) {
        // The entry is added before the file is looked for, so the result keeps the plugin's
        // master order and has one element per master. A missing file leaves the name alone; a
        // failed read leaves the path and the error, without names.
        MasterLookup& master = masters.emplace_back();
        master.name = std::move(name);
        const std::optional<std::filesystem::path> file = findInFolder(folder, master.name);
        if (!file) {
            continue;
        }
        master.file = *file;
        // The store lasts for one master only; the cell and topic names are kept as strings of
        // their own, so they outlive it.
        RecordStore store;
        master.error = readPluginIntoStore(*file, store, {}, PluginBytes::Mapped);
        if (!master.error) {
            readNames(store, master, withNamed);
        }
    }
    return masters;
}

// Each cell is listed under the master's own name, followed by the second name of every dictionary
// that has it as a first name. Repeats are not removed.
std::vector<std::string>
cellsKnownFromMasters(const std::vector<MasterLookup>& masters,
                      const std::vector<const DictionaryIndex*>& dictionaries) {
    std::vector<std::string> known;
    for (const MasterLookup& master : masters) {
        for (const std::string& cell : master.cells) {
            known.push_back(cell);
            for (const DictionaryIndex* dictionary : dictionaries) {
                if (const PairView* entry = dictionary->findByFirst(cell)) {
                    known.emplace_back(entry->second);
                }
            }
        }
    }
    return known;
}

TranslationList topicsKnownFromMasters(const std::vector<MasterLookup>& masters,
                                       const std::vector<const DictionaryIndex*>& dictionaries) {
    // The set holds views into the masters' strings, which must stay unchanged while it is used; a
    // topic shared by several masters counts once.
    std::unordered_set<std::string_view> topics;
    for (const MasterLookup& master : masters) {
        topics.insert(master.topics.begin(), master.topics.end());
    }
    TranslationList rows;
    for (const DictionaryIndex* dictionary : dictionaries) {
        for (const PairView& entry : dictionary->entries()) {
            // Either side may match, so a master whose topics bear the dictionary's second names
            // works as well. Rows follow dictionary order, and a pair present in two dictionaries
            // gives two rows.
            if (topics.contains(entry.first) || topics.contains(entry.second)) {
                Row row;
                row.nomVo = entry.first;
                row.nomVf = entry.second;
                rows.push_back(std::move(row));
            }
        }
    }
    return rows;
}

} // namespace tradorel
