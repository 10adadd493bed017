/*
 * Updates the external database on disk so that saves made at the same time keep each other's
 * entries. An update holds the lock while it merges the plugin's rows with the entries found and
 * replaces the file. The reset takes that lock itself, while the plain replacement relies on its
 * caller for it. Merging walks the raw bytes entry by entry, so what is carried over stays byte
 * for byte as it was.
 */
#include "dictionary/ExternalDatabase.h"

#include "dictionary/DictionaryIndex.h"
#include "format/DatFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tradorel {

ExternalDatabaseLock::ExternalDatabaseLock(const HomePaths& paths, const DurableWriteCalls& calls) {
    const std::filesystem::path folder = paths.userFolder();
    const std::filesystem::path file = folder / kExternalDatabaseLockFile;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which could otherwise hold
    // the lock after this object closes it. A folder that could not be created shows here, as a
    // failed open.
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    int failure = descriptor_ < 0 ? errno : 0;
    if (descriptor_ >= 0) {
        while (calls.lock(descriptor_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                // Saved before close, which may change errno. EINTR only means that a signal
                // interrupted the wait, so the loop asks again.
                failure = errno;
                ::close(descriptor_);
                descriptor_ = -1;
                break;
            }
        }
    }
    if (failure != 0) {
        error_ = Error::cannotLock(file, std::strerror(failure));
    }
}

ExternalDatabaseLock::~ExternalDatabaseLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_); // gives the lock back
    }
}

std::string_view placeholderPair() {
    static constexpr char kBytes[] = "\x04\0\0\0FFFF\x04\0\0\0FFFF";
    // The size, 2 x (4 + 4) = 16, is given because the bytes hold zeros: measured as a C string,
    // the view would end after 1 byte.
    return std::string_view(kBytes, 16);
}

bool isPlaceholderPair(const PairView& pair) {
    return pair.first == "FFFF" && pair.second == "FFFF";
}

std::optional<Error> replaceExternalDatabase(const HomePaths& paths, std::string_view bytes,
                                             const DurableWriteCalls& calls) {
    const std::filesystem::path file = paths.externalDatabase();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return writeFileAtomically(
        file, [bytes](FileWriter& out) { out.write(bytes); }, calls);
}

// The lock lives until the replacement has returned. A caller must not hold it already: the lock
// file is opened a second time here, and the wait would be on itself.
std::optional<Error> resetExternalDatabase(const HomePaths& paths, const DurableWriteCalls& calls) {
    const ExternalDatabaseLock lock(paths, calls);
    if (lock.error()) {
        return lock.error();
    }
    return replaceExternalDatabase(paths, placeholderPair(), calls);
}

Result<std::filesystem::path> keepDamagedDatabase(const HomePaths& paths, std::string_view bytes,
                                                  const DurableWriteCalls& calls) {
    return keepDamagedCopy(paths.externalDatabase(), bytes, calls);
}

Result<std::filesystem::path> keepDamagedCopy(const std::filesystem::path& database,
                                              std::string_view bytes,
                                              const DurableWriteCalls& calls) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = database.stem().string() + "-endommage-" + stamp;
    for (int copy = 1;; ++copy) {
        const std::filesystem::path kept =
            database.parent_path() /
            (base + (copy == 1 ? std::string() : "-" + std::to_string(copy)) + ".dat");
        // Made anew or not at all: an earlier copy is never written over.
        const int descriptor = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name leads to the next number: with the plain name and "-2" there, the
        // third try makes "-3". Another failure would likely repeat for each number, so it ends
        // the search.
        if (descriptor < 0 && errno == EEXIST) {
            continue;
        }
        if (descriptor < 0) {
            return Error::cannotWrite(kept, std::strerror(errno));
        }
        std::size_t written = 0;
        int failure = 0;
        // A write may take fewer bytes than asked: if 4 of 10 are written, the next call starts at
        // byte 4.
        while (written < bytes.size() && failure == 0) {
            const ssize_t count =
                ::write(descriptor, bytes.data() + written, bytes.size() - written);
            if (count >= 0) {
                written += static_cast<std::size_t>(count);
            } else if (errno != EINTR) {
                failure = errno;
            }
        }
        if (failure == 0 && calls.syncFile(descriptor) != 0) {
            failure = errno;
        }
        // Closed even after a failure, to give the descriptor back; its own error counts only when
        // nothing failed before, so the first cause is reported.
        if (calls.close(descriptor) != 0 && failure == 0) {
            failure = errno;
        }
        if (failure != 0) {
            ::unlink(kept.c_str());
            return Error::cannotWrite(kept, std::strerror(failure));
        }
        return kept;
    }
}

namespace {

// Calls `visit(nomVo, entry)` for every whole entry of `bytes` but the placeholder pair: the
// Nom VO as the lookup reads it (up to a zero byte), the entry's bytes as they are.
template <typename Visit> void forEachEntry(std::string_view bytes, Visit visit) {
    DatReader reader(bytes);
    std::size_t start = 0;
    while (const std::optional<std::string_view> nomVo = reader.nextView()) {
        // A first text without its second is no whole entry, so the walk ends there.
        if (!reader.skip()) {
            break;
        }
        const std::string_view entry = bytes.substr(start, reader.offset() - start);
        start = reader.offset();
        if (entry != placeholderPair()) {
            visit(*nomVo, entry);
        }
    }
}

} // namespace

std::string carriedEntries(std::string_view previous, const TextSet& rewritten) {
    std::string carried;
    forEachEntry(previous, [&](std::string_view nomVo, std::string_view entry) {
        if (!rewritten.contains(nomVo)) {
            carried += entry;
        }
    });
    return carried;
}

MergedEntries mergedDatabase(const DatabaseMerge& merge) {
    // Holds whole entries, not names: a name translated differently since the load does not match.
    TextSet atLoad;
    forEachEntry(merge.atLoad,
                 [&](std::string_view, std::string_view entry) { atLoad.insert(entry); });
    std::string carried;
    std::string carriedKnown; // without the entries kept for another save
    TextSet theirs;           // names another save wrote since the load, which this one leaves
    forEachEntry(merge.found, [&](std::string_view nomVo, std::string_view entry) {
        // Say A was x at the load, another save made it y, and this save rewrites A without
        // changing it: (A, y) goes into `carried` alone and A into `theirs`. If this save changes
        // A, (A, y) is dropped for the plugin's own entry.
        if (!merge.rewritten.contains(nomVo)) {
            carried += entry;
            carriedKnown += entry;
        } else if (!merge.changed.contains(nomVo) && !atLoad.contains(entry)) {
            carried += entry;
            theirs.insert(nomVo);
        }
    });
    MergedEntries merged;
    // carriedEntries drops the placeholder pair, so it is put back in front. `known` lacks (A, y),
    // which the next save therefore still sees as another save's.
    const std::string own = theirs.size() == 0 ? std::string(merge.ownEntries)
                                               : std::string(placeholderPair()) +
                                                     carriedEntries(merge.ownEntries, theirs);
    merged.bytes = own + carried;
    merged.known = own + carriedKnown;
    return merged;
}

} // namespace tradorel
