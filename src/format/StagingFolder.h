#pragma once

#include "format/Error.h"
#include "format/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tradorel {

// A folder of files written beside a target folder and put in its place only once all of them
// are complete, so that work that fails half-way leaves the target as it was. Removed, with
// whatever it still holds, when the object goes.
class StagingFolder {
  public:
    // A new hidden folder beside `target` (".NAME.tradorel-..." in its parent folder, which must
    // exist), made with the permissions a new folder gets. A CannotWrite error otherwise.
    static Result<StagingFolder> beside(const std::filesystem::path& target);

    StagingFolder(StagingFolder&&) noexcept = default;
    StagingFolder& operator=(StagingFolder&&) noexcept = default;
    ~StagingFolder();

    const std::filesystem::path& path() const { return path_; }

    // Puts `files` (paths relative to the staging folder, all written) in `target`. A target
    // that is not there becomes the staging folder itself, in one rename. A target folder that
    // is there keeps every file it holds but those of the same names, which are replaced (each
    // in one rename; when one cannot be, those already moved are put back and the target is
    // left as it was); a name that something else than a regular file holds (a folder, a pipe)
    // is refused before anything moves (refuseSpecialFile). A CannotWrite error naming the file,
    // or nothing.
    std::optional<Error> moveInto(const std::filesystem::path& target,
                                  const std::vector<std::filesystem::path>& files);

  private:
    explicit StagingFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_; // empty once moved into place whole
};

} // namespace tradorel
