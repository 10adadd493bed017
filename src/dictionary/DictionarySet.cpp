#include "dictionary/DictionarySet.h"

#include "format/DatFile.h"
#include "format/WholeFile.h"

#include <algorithm>
#include <mutex>
#include <type_traits>

namespace tradorel {

// The files read for a set and the sets sharing them, each read once whichever thread asks
// first, with the damage found in it and the file's identity when it was read.
class DictionaryFiles {
  public:
    template <typename Index> struct Loaded {
        Index index;
        std::optional<DamagedDictionary> damage;
        std::optional<FileIdentity> identity; // taken before the read; none for a missing file
    };

    // Drops the files that changed on disk since they were read, so that they are read again.
    void forgetChangedFiles() {
        const std::lock_guard lock(mutex_);
        forgetChanged(pairs_);
        forgetChanged(triples_);
    }

    bool holds(const std::filesystem::path& file) {
        const std::lock_guard lock(mutex_);
        return pairs_.contains(file);
    }

    template <typename Index>
    // `resume`: entries after the damage that can still be read are used too (readableEntries).
    const Loaded<Index>& get(const std::filesystem::path& file, EntryShape shape,
                             bool resume = false) {
        std::map<std::filesystem::path, Loaded<Index>>& files = filesOf<Index>();
        const std::lock_guard lock(mutex_);
        auto found = files.find(file);
        if (found == files.end()) {
            // Taken first: a change made while the file is read shows as a change later.
            std::optional<FileIdentity> identity = identityOfFileAt(file);
            std::string bytes = readWholeFile(file);
            std::optional<DamagedDictionary> damage;
            if (const std::optional<DatBreak> cut = findBreak(bytes, shape)) {
                damage = DamagedDictionary{file, shape, *cut};
                if (resume) {
                    bytes = readableEntries(bytes, shape, *cut).bytes;
                } else {
                    bytes.resize(static_cast<std::size_t>(cut->offset));
                }
            }
            found =
                files.emplace(file, Loaded<Index>{Index::adopt(std::move(bytes)), damage, identity})
                    .first;
        }
        return found->second;
    }

  private:
    template <typename Index>
    static void forgetChanged(std::map<std::filesystem::path, Loaded<Index>>& files) {
        std::erase_if(files, [](const auto& entry) {
            const std::optional<FileIdentity> now = identityOfFileAt(entry.first);
            return !now || !entry.second.identity || *now != *entry.second.identity;
        });
    }

    template <typename Index> std::map<std::filesystem::path, Loaded<Index>>& filesOf() {
        if constexpr (std::is_same_v<Index, DictionaryIndex>) {
            return pairs_;
        } else {
            return triples_;
        }
    }

    std::mutex mutex_;
    // A map never moves its elements: what a set was given stays where it is.
    std::map<std::filesystem::path, Loaded<DictionaryIndex>> pairs_;
    std::map<std::filesystem::path, Loaded<TripleIndex>> triples_;
};

DictionarySet::DictionarySet(HomePaths paths)
    : DictionarySet(std::move(paths), std::make_shared<Files>()) {}

DictionarySet::DictionarySet(HomePaths paths, std::shared_ptr<Files> files)
    : paths_(std::move(paths)), files_(std::move(files)) {}

DictionarySet DictionarySet::reusing(HomePaths paths, const std::shared_ptr<Files>& kept) {
    if (!kept) {
        return DictionarySet(std::move(paths));
    }
    kept->forgetChangedFiles();
    return DictionarySet(std::move(paths), kept);
}

DictionarySet DictionarySet::sharingFiles() const {
    return DictionarySet(paths_, files_);
}

void DictionarySet::noteDamage(const std::optional<DamagedDictionary>& damage) {
    if (damage && std::ranges::none_of(damaged_, [&damage](const DamagedDictionary& known) {
            return known.file == damage->file;
        })) {
        damaged_.push_back(*damage);
    }
}

void DictionarySet::noteDamageOf(const DictionarySet& later) {
    for (const DamagedDictionary& damage : later.damaged_) {
        noteDamage(damage);
    }
}

const DictionaryIndex& DictionarySet::dictionary(std::string_view fileName) {
    auto found = dictionaries_.find(fileName);
    if (found == dictionaries_.end()) {
        const auto& file =
            files_->get<DictionaryIndex>(paths_.dataFile(fileName), EntryShape::Pairs);
        noteDamage(file.damage);
        found = dictionaries_.emplace(std::string(fileName), &file.index).first;
    }
    return *found->second;
}

const DictionaryIndex* DictionarySet::existingDictionary(std::string_view fileName) {
    const std::filesystem::path file = paths_.dataFile(fileName);
    if (!dictionaries_.contains(fileName) && !files_->holds(file)) {
        std::error_code unknown;
        if (!std::filesystem::exists(file, unknown)) {
            return nullptr;
        }
    }
    return &dictionary(fileName);
}

const TripleIndex& DictionarySet::textDictionary(std::string_view fileName) {
    auto found = textDictionaries_.find(fileName);
    if (found == textDictionaries_.end()) {
        const auto& file = files_->get<TripleIndex>(paths_.dataFile(fileName), EntryShape::Triples);
        noteDamage(file.damage);
        found = textDictionaries_.emplace(std::string(fileName), &file.index).first;
    }
    return *found->second;
}

const DictionaryIndex& DictionarySet::externalDatabase() {
    if (externalDatabase_ == nullptr) {
        // The user's own names: what a damaged length field hides is found again after it, as
        // the save that rewrites the database keeps it.
        const auto& file =
            files_->get<DictionaryIndex>(paths_.externalDatabase(), EntryShape::Pairs, true);
        noteDamage(file.damage);
        externalDatabase_ = &file.index;
    }
    return *externalDatabase_;
}

const DictionaryIndex* DictionarySet::existingExternalDatabase() {
    const std::filesystem::path file = paths_.externalDatabase();
    if (externalDatabase_ == nullptr && !files_->holds(file)) {
        std::error_code unknown;
        if (!std::filesystem::exists(file, unknown)) {
            return nullptr;
        }
    }
    return &externalDatabase();
}

const TripleIndex& DictionarySet::skillTable() {
    if (skillTable_ == nullptr) {
        const auto& file = files_->get<TripleIndex>(paths_.skillTable(), EntryShape::Triples);
        noteDamage(file.damage);
        skillTable_ = &file.index;
    }
    return *skillTable_;
}

void DictionarySet::reportDamage(const StatusSink& status, std::vector<Notice> before) const {
    std::vector<Notice> notices = std::move(before);
    for (const DamagedDictionary& damage : damaged_) {
        notices.push_back(damageNotice(damage));
    }
    reportNotices(status, notices);
}

} // namespace tradorel
