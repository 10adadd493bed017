/*
 * Moves translated long texts from the workspace into the text memory and measures the loaded
 * texts against it. textsToRemember picks the entries worth recording, rememberTexts writes them
 * and then replaces the memory held in the state. Entries are matched by their kind and key.
 */
#include "translation/RememberedTexts.h"

#include "format/WholeFile.h"
#include "translation/TextEntries.h"

#include <memory>

namespace tradorel {

// The plugin's memory is dereferenced without a test, here and in countAgainstMemory, so it must
// be set before either is called.
std::vector<MemoryEntry> textsToRemember(const Workspace& state) {
    std::vector<MemoryEntry> recorded;
    const TextMemory& held = *state.plugin.memory;
    for (const LongTextKind& kind : longTextKinds()) {
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            if (entry.key.empty()) {
                continue;
            }
            const std::optional<std::string> current = entryText(state, entry);
            // A text that is empty or still equal to the original is no translation, so it is not
            // recorded.
            if (!current || current->empty() || *current == entry.original) {
                continue;
            }
            const MemoryEntry* known = held.find(kind.name, entry.key);
            // An entry already held is recorded again as soon as its English or its French
            // differs.
            if (known != nullptr && known->english == entry.original && known->french == *current) {
                continue;
            }
            recorded.push_back({std::string(kind.name), entry.key, entry.original, *current});
        }
    }
    return recorded;
}

Result<int> rememberTexts(Workspace& state, std::vector<Notice>& notices) {
    std::vector<MemoryEntry> recorded = textsToRemember(state);
    // With nothing new, neither the file nor the held memory is touched.
    if (recorded.empty()) {
        return 0;
    }
    const HomePaths& paths = state.paths;
    const std::filesystem::path file = textMemoryPath(paths);
    const auto notWritten = [&file](const Error& why) {
        return Error::memoryNotWritten(file, why);
    };
    // The file is read again instead of relying on the held memory, so the new entries are
    // recorded against what the disk holds now.
    const std::string bytes = readExistingFile(file).value_or(std::string{});
    const TextMemory onDisk = TextMemory::fromBytes(bytes, file);
    Result<std::vector<MemoryEntry>> written =
        recordInMemory(paths, bytes, onDisk, recorded, notices);
    if (!written) {
        return notWritten(written.error());
    }
    const int count = static_cast<int>(recorded.size());
    // Replaced only once the write succeeded: after a failure the state keeps its old memory. A
    // new object is made, so a holder of the old pointer still sees the old entries.
    state.plugin.memory =
        std::make_shared<const TextMemory>(TextMemory::fromEntries(std::move(written).value()));
    return count;
}

// Only the English is compared, the current translation plays no part. A text whose original is
// "A" is unchanged when the memory holds "A" for its key and changed when it holds "B". An entry
// without a key cannot be looked up and counts as fresh, whereas textsToRemember skips it.
MemoryCounts countAgainstMemory(const Workspace& state) {
    MemoryCounts counts;
    const TextMemory& memory = *state.plugin.memory;
    for (const LongTextKind& kind : longTextKinds()) {
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            const MemoryEntry* known =
                entry.key.empty() ? nullptr : memory.find(kind.name, entry.key);
            if (known == nullptr) {
                ++counts.fresh;
            } else if (known->english == entry.original) {
                ++counts.unchanged;
            } else {
                ++counts.changed;
            }
        }
    }
    return counts;
}

} // namespace tradorel
