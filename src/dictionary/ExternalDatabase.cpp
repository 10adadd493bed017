#include "dictionary/ExternalDatabase.h"

#include "core/AtomicFile.h"

namespace tradorel {

std::string_view placeholderPair() {
    static constexpr char kBytes[] = "\x04\0\0\0FFFF\x04\0\0\0FFFF";
    return std::string_view(kBytes, 16);
}

std::optional<Error> replaceExternalDatabase(const HomePaths& paths, std::string_view bytes) {
    const std::filesystem::path file = paths.externalDatabase();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return writeFileAtomically(file, bytes);
}

std::optional<Error> resetExternalDatabase(const HomePaths& paths) {
    return replaceExternalDatabase(paths, placeholderPair());
}

} // namespace tradorel
