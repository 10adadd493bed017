#include "dictionary/ExternalDatabase.h"

#include "format/AtomicFile.h"
#include "format/DatFile.h"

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

std::string carriedEntries(std::string_view previous,
                           const std::unordered_set<std::string_view>& rewritten) {
    std::string carried;
    DatReader reader(previous);
    std::size_t start = 0;
    // The Nom VO as the lookup reads it (up to a zero byte); the entry's bytes as they are.
    while (const std::optional<std::string_view> nomVo = reader.nextView()) {
        if (!reader.skip()) {
            break;
        }
        const std::string_view entry = previous.substr(start, reader.offset() - start);
        start = reader.offset();
        if (entry != placeholderPair() && !rewritten.contains(*nomVo)) {
            carried += entry;
        }
    }
    return carried;
}

} // namespace tradorel
