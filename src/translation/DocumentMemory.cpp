/*
 * Moves texts both ways between a document and the memory: entries still left take a remembered
 * French text, and entries already given one become memory entries. Recording reads the memory's
 * file again under the lock, keeps only what differs from it, then passes the bytes, the memory
 * parsed from them and the new entries on to be merged.
 */
#include "translation/DocumentMemory.h"

#include "dictionary/ExternalDatabase.h"
#include "format/WholeFile.h"
#include "translation/DocumentTranslation.h"

namespace tradorel {

int applyDocumentMemory(TextDocument& document, const TextMemory& memory) {
    int applied = 0;
    for (DocumentEntry& entry : document.entries) {
        if (!isDocumentTextLeft(entry)) {
            continue;
        }
        const MemoryEntry* known = memory.find(document.kind->name, entry.key);
        if (known == nullptr || known->french.empty()) {
            continue;
        }
        // The memory can settle an entry the dictionary marked Changed, but only if it knows the
        // present English text.
        if (known->english != entry.english) {
            entry.marker = Marker::Changed;
            continue;
        }
        // A French text equal to the English is taken without asking the kind. A refused one
        // leaves the entry's marker as it was.
        if (known->french != entry.english &&
            document.kind->refuseTranslation(entry, known->french)) {
            continue;
        }
        entry.french = known->french;
        entry.marker = Marker::External;
        ++applied;
    }
    return applied;
}

std::vector<MemoryEntry> documentTextsToRemember(const TextDocument& document,
                                                 const TextMemory& held) {
    std::vector<MemoryEntry> recorded;
    const std::string kind(document.kind->name);
    for (const DocumentEntry& entry : document.entries) {
        if (isDocumentTextLeft(entry) || entry.french.empty() || entry.french == entry.english) {
            continue;
        }
        const MemoryEntry* known = held.find(kind, entry.key);
        if (known != nullptr && known->english == entry.english && known->french == entry.french) {
            continue;
        }
        recorded.push_back({kind, entry.key, entry.english, entry.french});
    }
    return recorded;
}

Result<int> rememberDocumentTexts(const TextDocument& document, const HomePaths& paths,
                                  std::vector<Notice>& notices) {
    // Taken before the file is read and held until the return, so that no other holder of the lock
    // can write between the read and the merge.
    const ExternalDatabaseLock lock(paths);
    if (lock.error()) {
        return *lock.error();
    }
    const std::filesystem::path file = textMemoryPath(paths);
    // A read that gives nothing counts as an empty file.
    const std::string bytes = readExistingFile(file).value_or(std::string{});
    const TextMemory onDisk = TextMemory::fromBytes(bytes, file);
    const std::vector<MemoryEntry> recorded = documentTextsToRemember(document, onDisk);
    if (recorded.empty()) {
        return 0;
    }
    Result<std::vector<MemoryEntry>> written =
        recordInMemory(paths, bytes, onDisk, recorded, notices);
    if (!written) {
        return written.error();
    }
    return static_cast<int>(recorded.size());
}

} // namespace tradorel
