#include "translation/RememberedTexts.h"

#include "dictionary/ExternalDatabase.h"
#include "format/WholeFile.h"
#include "translation/TextEntries.h"

#include <memory>

namespace tradorel {

std::vector<MemoryEntry> textsToRemember(const Workspace& state) {
    std::vector<MemoryEntry> recorded;
    const TextMemory& held = *state.plugin.memory;
    for (const LongTextKind& kind : longTextKinds()) {
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            if (entry.key.empty()) {
                continue;
            }
            const std::optional<std::string> current = entryText(state, entry);
            if (!current || current->empty() || *current == entry.original) {
                continue;
            }
            const MemoryEntry* known = held.find(kind.name, entry.key);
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
    if (recorded.empty()) {
        return 0;
    }
    const HomePaths& paths = state.paths;
    const std::filesystem::path file = textMemoryPath(paths);
    const auto notWritten = [&file](const Error& why) {
        return Error::memoryNotWritten(file, why);
    };
    const std::string bytes = readExistingFile(file).value_or(std::string{});
    const TextMemory onDisk = TextMemory::fromBytes(bytes, file);
    std::optional<Notice> damage;
    if (onDisk.damage()) {
        Result<std::filesystem::path> kept = keepDamagedCopy(file, bytes);
        if (!kept) {
            return notWritten(kept.error());
        }
        damage = Notice{.kind = NoticeKind::DamagedMemory,
                        .file = *kept,
                        .count = static_cast<std::int64_t>(onDisk.entriesAfterDamage())};
    }
    const int count = static_cast<int>(recorded.size());
    std::vector<MemoryEntry> merged = mergeMemory(recorded, onDisk);
    if (auto error = replaceTextMemory(paths, encodeMemory(merged))) {
        return notWritten(*error);
    }
    if (damage) {
        notices.push_back(std::move(*damage));
    }
    state.plugin.memory =
        std::make_shared<const TextMemory>(TextMemory::fromEntries(std::move(merged)));
    return count;
}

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
