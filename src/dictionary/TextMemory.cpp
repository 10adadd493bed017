/*
 * Turns the bytes of the memory's file into entries that can be looked up by kind and key, and
 * writes them back. Loading goes through fromBytes, which decodes the entries and then indexes
 * them for find. A save goes the other way: recordInMemory merges its entries with the held ones,
 * encodes the result and replaces the whole file. The `held` it gets must therefore match the file
 * as it stands under the lock, or entries added since would be lost.
 */
#include "dictionary/TextMemory.h"

#include "dictionary/ExternalDatabase.h"
#include "format/AtomicFile.h"
#include "format/DatFile.h"
#include "format/WholeFile.h"

#include <unordered_set>

namespace tradorel {
namespace {

// The zero byte keeps apart pairs that plain joining would confuse: "ab" + "c" and "a" + "bc"
// would both give "abc". Kinds read from a file hold no zero byte, since upToZero cuts them there.
std::string lookupKey(std::string_view kind, std::string_view key) {
    std::string joined;
    joined.reserve(kind.size() + 1 + key.size());
    joined.append(kind);
    joined.push_back('\0');
    joined.append(key);
    return joined;
}

// A text as the keyed readers take it: up to its first zero byte.
std::string upToZero(std::string_view text) {
    // Without a zero byte, find gives npos and substr keeps the whole text.
    return std::string(text.substr(0, text.find('\0')));
}

} // namespace

TextMemory TextMemory::fromBytes(std::string_view bytes, const std::filesystem::path& file) {
    TextMemory memory;
    // Declared outside the branch because `whole` may view it until the decoding below is done.
    std::string readable;
    std::string_view whole = bytes;
    if (const std::optional<DatBreak> cut = findBreak(bytes, EntryShape::Quadruples)) {
        ReadableEntries found = readableEntries(bytes, EntryShape::Quadruples, *cut);
        memory.damage_ = DamagedDictionary{file, EntryShape::Quadruples, *cut};
        memory.entriesAfter_ = found.entriesAfter;
        readable = std::move(found.bytes);
        whole = readable;
    }
    const DatContent content = decodeExactly(whole, EntryShape::Quadruples);
    memory.entries_.reserve(content.entries.size());
    for (const DatTexts& texts : content.entries) {
        memory.entries_.push_back(
            {upToZero(texts[0]), upToZero(texts[1]), upToZero(texts[2]), upToZero(texts[3])});
    }
    memory.index();
    return memory;
}

TextMemory TextMemory::fromEntries(std::vector<MemoryEntry> entries) {
    TextMemory memory;
    memory.entries_ = std::move(entries);
    memory.index();
    return memory;
}

TextMemory TextMemory::read(const HomePaths& paths) {
    const std::filesystem::path file = textMemoryPath(paths);
    const std::optional<std::string> bytes = readExistingFile(file);
    if (!bytes) {
        // existed() stays false here, which tells a missing file from an empty one.
        return {};
    }
    TextMemory memory = fromBytes(*bytes, file);
    memory.existed_ = true;
    return memory;
}

void TextMemory::index() {
    byKey_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // try_emplace leaves a key already there alone: with the same kind and key at positions 0
        // and 3, find gives entry 0.
        byKey_.try_emplace(lookupKey(entries_[i].kind, entries_[i].key), i);
    }
}

const MemoryEntry* TextMemory::find(std::string_view kind, std::string_view key) const {
    if (entries_.empty()) {
        return nullptr;
    }
    const auto found = byKey_.find(lookupKey(kind, key));
    // The pointer leads into entries_, so it must not outlive this memory.
    return found == byKey_.end() ? nullptr : &entries_[found->second];
}

std::string encodeMemory(const std::vector<MemoryEntry>& entries) {
    std::string bytes;
    for (const MemoryEntry& entry : entries) {
        appendString(bytes, entry.kind);
        appendString(bytes, entry.key);
        appendString(bytes, entry.english);
        appendString(bytes, entry.french);
    }
    return bytes;
}

std::vector<MemoryEntry> mergeMemory(const std::vector<MemoryEntry>& recorded,
                                     const TextMemory& held) {
    std::vector<MemoryEntry> merged;
    merged.reserve(recorded.size() + held.entries().size());
    std::unordered_set<std::string> named;
    named.reserve(recorded.size());
    for (const MemoryEntry& entry : recorded) {
        // insert tells whether the pair is new. Recorded entries go first, so their texts win:
        // recorded A, B and held B, C give A, the recorded B, then C.
        if (named.insert(lookupKey(entry.kind, entry.key)).second) {
            merged.push_back(entry);
        }
    }
    for (const MemoryEntry& entry : held.entries()) {
        if (named.insert(lookupKey(entry.kind, entry.key)).second) {
            merged.push_back(entry);
        }
    }
    return merged;
}

std::optional<Error> replaceTextMemory(const HomePaths& paths, std::string_view bytes) {
    const std::filesystem::path file = textMemoryPath(paths);
    std::error_code error;
    // The error is not looked at: if the folder is still missing, the write below fails and
    // reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    return writeFileAtomically(file, bytes);
}

Result<std::vector<MemoryEntry>> recordInMemory(const HomePaths& paths, std::string_view bytes,
                                                const TextMemory& held,
                                                const std::vector<MemoryEntry>& recorded,
                                                std::vector<Notice>& notices) {
    std::optional<Notice> damage;
    // The merge holds only the entries that could be read, so replacing the file drops the
    // unreadable bytes. The copy comes first, and when it fails nothing is written.
    if (held.damage()) {
        Result<std::filesystem::path> kept = keepDamagedCopy(textMemoryPath(paths), bytes);
        if (!kept) {
            return kept.error();
        }
        damage = Notice{.kind = NoticeKind::DamagedMemory,
                        .file = *kept,
                        .count = static_cast<std::int64_t>(held.entriesAfterDamage())};
    }
    std::vector<MemoryEntry> merged = mergeMemory(recorded, held);
    if (auto error = replaceTextMemory(paths, encodeMemory(merged))) {
        return *error;
    }
    // Told only after the write succeeded; a failed save leaves `notices` as it was.
    if (damage) {
        notices.push_back(std::move(*damage));
    }
    return merged;
}

std::optional<Error> resetTextMemory(const HomePaths& paths, const DurableWriteCalls& calls) {
    const ExternalDatabaseLock lock(paths, calls);
    if (lock.error()) {
        return lock.error();
    }
    // Writes a file of zero bytes rather than removing it, so a later read still reports
    // existed().
    return replaceTextMemory(paths, {});
}

} // namespace tradorel
