#pragma once

#include "dictionary/DictionaryIndex.h"
#include "dictionary/Paths.h"
#include "format/DatLayout.h"
#include "format/Progress.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// The dictionary files read for a set, kept for a later operation (the load's, for its save).
class DictionaryFiles;

// The dictionary files one operation needs, each read from disk at most once (and created
// empty when missing, as every reader of these files does). A set lives for one load or one
// save; the next operation reads the files again, or takes those an earlier one read
// (`reusing`) that are still as they were on disk. A file whose bytes stop forming whole
// entries is used up to its damage, which is noted at its first use and reported once.
class DictionarySet {
  public:
    explicit DictionarySet(HomePaths paths);

    // A set for a new operation that takes the files an earlier set read (`kept`, when not
    // null) instead of reading them again, as long as each is still the same file with the
    // same size and times; a file changed since is read again. No set may use `kept` meanwhile.
    static DictionarySet reusing(HomePaths paths, const std::shared_ptr<DictionaryFiles>& kept);
    // The files this set and the sets sharing them read, to keep for a later operation.
    std::shared_ptr<DictionaryFiles> files() const { return files_; }

    // A set for a walk on another thread over later records: the files either set uses are
    // read once, for both, whichever asks first; each set notes the damage it meets.
    DictionarySet sharingFiles() const;
    // Notes, after its own, the damage `later` met that this set has not: the damage of a walk
    // split between the two sets, in the order one walk would have met it.
    void noteDamageOf(const DictionarySet& later);

    // A category or game-setting dictionary, by its file name inside data/.
    const DictionaryIndex& dictionary(std::string_view fileName);
    // The same, for a file that is only read when it exists: null when it is missing (and was
    // not read before), and it stays missing.
    const DictionaryIndex* existingDictionary(std::string_view fileName);
    // A text dictionary (triples: key, English text, French text), by its file name inside data/.
    const TripleIndex& textDictionary(std::string_view fileName);
    const DictionaryIndex& externalDatabase();
    // The same when the file exists (or was read before); null when it is missing, and it stays
    // missing.
    const DictionaryIndex* existingExternalDatabase();
    const TripleIndex& skillTable();
    const HomePaths& paths() const { return paths_; }

    // The damaged files met so far, each once, in the order they were read.
    const std::vector<DamagedDictionary>& damaged() const { return damaged_; }

    // Tells the user about every damaged file at once, on the notice field, after `before`
    // (other notices of the same work); nothing when there is nothing to tell.
    void reportDamage(const StatusSink& status, std::vector<Notice> before = {}) const;

  private:
    using Files = DictionaryFiles;

    DictionarySet(HomePaths paths, std::shared_ptr<Files> files);
    void noteDamage(const std::optional<DamagedDictionary>& damage);

    HomePaths paths_;
    std::shared_ptr<Files> files_;
    // What this set used, by file name inside data/; looked up without building a path for
    // every name.
    std::map<std::string, const DictionaryIndex*, std::less<>> dictionaries_;
    std::map<std::string, const TripleIndex*, std::less<>> textDictionaries_;
    const DictionaryIndex* externalDatabase_ = nullptr;
    const TripleIndex* skillTable_ = nullptr;
    std::vector<DamagedDictionary> damaged_;
};

} // namespace tradorel
