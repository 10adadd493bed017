#pragma once

#include "dictionary/Paths.h"
#include "format/AtomicFile.h"
#include "format/Error.h"
#include "format/Result.h"
#include "format/TextSet.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel {

struct PairView;

// An exclusive lock on the home's external database, held while it lives: a lock file in
// dataextra/ that every update of the database (read, merge, write) holds, the window's and the
// command line's alike, so that two saves at once each merge what the other wrote. Waits for the
// lock. A lock file that cannot be opened, or a lock the system refuses (a network folder
// without locks), gives no lock and says why (`error`): the database is then not written.
class ExternalDatabaseLock {
  public:
    explicit ExternalDatabaseLock(const HomePaths& paths, const DurableWriteCalls& calls = {});
    ~ExternalDatabaseLock();
    ExternalDatabaseLock(const ExternalDatabaseLock&) = delete;
    ExternalDatabaseLock& operator=(const ExternalDatabaseLock&) = delete;

    // Why the lock could not be taken: a CannotLock error naming the lock file, with what the
    // system said; nothing while the lock is held.
    const std::optional<Error>& error() const { return error_; }

  private:
    int descriptor_ = -1;
    std::optional<Error> error_;
};

// The lock file's name inside dataextra/.
inline constexpr std::string_view kExternalDatabaseLockFile = "Extradata.lock";

// The 16 bytes of the placeholder pair ("FFFF", "FFFF") that starts the external database.
std::string_view placeholderPair();

// True for that pair as the database's entries give it: no name to suggest or compare.
bool isPlaceholderPair(const PairView& pair);

// Empties the external database down to the placeholder pair, creating dataextra/ when it is
// missing, under the lock (nothing is written without it). The new file replaces the old one
// only once written; a failure says why.
std::optional<Error> resetExternalDatabase(const HomePaths& paths,
                                           const DurableWriteCalls& calls = {});

// Replaces the external database with `bytes` the same way. The caller holds the lock.
std::optional<Error> replaceExternalDatabase(const HomePaths& paths, std::string_view bytes,
                                             const DurableWriteCalls& calls = {});

// The entries of a previous external database that a save keeps after the loaded plugin's
// own: every whole entry whose Nom VO (first string) is none of `rewritten`, byte for byte and
// in order, the placeholder pair left out.
std::string carriedEntries(std::string_view previous, const TextSet& rewritten);

// What a save merges into the external database it finds under the lock.
struct DatabaseMerge {
    std::string_view ownEntries; // the placeholder pair, then the entries of the plugin's rows
    std::string_view found;      // the whole entries of the database as it is now
    std::string_view atLoad;     // the database as the plugin's load read it, or its last save
                                 // wrote it
    const TextSet& rewritten;    // the Nom VO of every row of the plugin
    const TextSet& changed;      // the Nom VO of the rows this save changes
};

// The new external database: the plugin's entries, then the entries found that it does not
// rewrite (carriedEntries). An entry found that was not there at the load was written since by
// another save: it is kept, in its place, unless this save changes that name itself, and the
// plugin's own entries of that name are left out. Without such entries, the plugin's entries
// then the carried ones, as a save one after the other gives.
struct MergedEntries {
    std::string bytes;
    // The same without the entries kept for another save: what the next save of the plugin
    // merges against (DatabaseMerge::atLoad), so that those stay another save's.
    std::string known;
};
MergedEntries mergedDatabase(const DatabaseMerge& merge);

// Keeps the bytes of a damaged external database beside it before a save rewrites it, under a
// name that says so and was never used: "Extradata-endommage-YYYYMMDD-HHMMSS.dat" (local
// time), "-2", "-3", ... added when a copy of the same second is there. The copy's path, or why
// it could not be made.
// The copy is synced and closed through `calls` before it counts as kept.
Result<std::filesystem::path> keepDamagedDatabase(const HomePaths& paths, std::string_view bytes,
                                                  const DurableWriteCalls& calls = {});

// The same for any file of the home: "<stem>-endommage-YYYYMMDD-HHMMSS.dat" beside `file`.
Result<std::filesystem::path> keepDamagedCopy(const std::filesystem::path& file,
                                              std::string_view bytes,
                                              const DurableWriteCalls& calls = {});

} // namespace tradorel
