#pragma once

// The memory of texts: every long text a save stored or applied, for every plugin, kept in the
// user's home (dataextra/Txtmemodata.dat) so that a later load of the same texts, or of a new
// version of the plugin, finds them again. The file is a bare sequence of entries of four
// length-prefixed strings: the kind (the long-text kind's name, as the command line's texts
// print it), the key (the text's key, as texts prints it), the English text and the French text
// (docs/dictionnaires.md). Texts are Windows-1252 bytes, compared byte for byte; those of the
// files of texts that are no plugin (kinds l10n and i18n) are UTF-8, as their files are.

#include "dictionary/Paths.h"
#include "format/AtomicFile.h"
#include "format/DatLayout.h"
#include "format/Error.h"
#include "format/Notice.h"
#include "format/Result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tradorel {

// The memory's file inside dataextra/.
inline constexpr std::string_view kTextMemoryFile = "Txtmemodata.dat";

inline std::filesystem::path textMemoryPath(const HomePaths& paths) {
    return paths.userFolder() / kTextMemoryFile;
}

// One remembered text.
struct MemoryEntry {
    std::string kind; // LongTextKind::name
    std::string key;
    std::string english;
    std::string french;

    bool operator==(const MemoryEntry&) const = default;
};

// The entries of a memory file, read-only, looked up by (kind, key). Of two entries with the same
// kind and key the first is used, as for every keyed file.
class TextMemory {
  public:
    TextMemory() = default;

    // The entries of `bytes`; bytes that stop forming whole entries are read past as the
    // external database is (readableEntries), and the damage is told by damage().
    static TextMemory fromBytes(std::string_view bytes,
                                const std::filesystem::path& file = std::filesystem::path());
    // A memory of these entries.
    static TextMemory fromEntries(std::vector<MemoryEntry> entries);
    // The home's memory; an empty memory when the file is missing (which stays missing).
    static TextMemory read(const HomePaths& paths);

    // Every entry, in file order (duplicates included).
    const std::vector<MemoryEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    // The entry of that kind and key, or null.
    const MemoryEntry* find(std::string_view kind, std::string_view key) const;

    // Where the file stops forming whole entries, when it does.
    const std::optional<DamagedDictionary>& damage() const { return damage_; }
    // How many entries were found again after the damage.
    std::size_t entriesAfterDamage() const { return entriesAfter_; }
    // True when the file was there when read.
    bool existed() const { return existed_; }

  private:
    void index();

    std::vector<MemoryEntry> entries_;
    std::unordered_map<std::string, std::size_t> byKey_; // kind '\0' key -> first entry
    std::optional<DamagedDictionary> damage_;
    std::size_t entriesAfter_ = 0;
    bool existed_ = false;
};

// The bytes of the entries, in order.
std::string encodeMemory(const std::vector<MemoryEntry>& entries);

// The entries of `recorded`, then those of `held` whose kind and key `recorded` does not name,
// in their order, each kind and key once (its first entry): what a save writes over the memory it
// reads under the lock.
std::vector<MemoryEntry> mergeMemory(const std::vector<MemoryEntry>& recorded,
                                     const TextMemory& held);

// Replaces the memory's file with `bytes`, atomically, creating dataextra/ when it is missing.
// The caller holds the home's lock (ExternalDatabaseLock).
std::optional<Error> replaceTextMemory(const HomePaths& paths, std::string_view bytes);

// Writes the entries of `recorded` over `held`, the memory read from `bytes`, the bytes the
// home's file held under the lock the caller holds (mergeMemory, replaceTextMemory). A damaged
// file is kept under a name of its own first (keepDamagedCopy); once the memory is written, a
// DamagedMemory notice joins `notices`. The entries written, or why they could not be.
Result<std::vector<MemoryEntry>> recordInMemory(const HomePaths& paths, std::string_view bytes,
                                                const TextMemory& held,
                                                const std::vector<MemoryEntry>& recorded,
                                                std::vector<Notice>& notices);

// Empties the memory (an empty file), under the home's lock; refused (CannotLock) when the
// lock cannot be taken, as the reset of the external database is.
std::optional<Error> resetTextMemory(const HomePaths& paths, const DurableWriteCalls& calls = {});

} // namespace tradorel
