#pragma once

#include "dictionary/Paths.h"
#include "format/Error.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tradorel {

// The 16 bytes of the placeholder pair ("FFFF", "FFFF") that starts the external database.
std::string_view placeholderPair();

// Empties the external database down to the placeholder pair, creating dataextra/ when it is
// missing. The new file replaces the old one only once written; a failure says why.
std::optional<Error> resetExternalDatabase(const HomePaths& paths);

// Replaces the external database with `bytes` the same way.
std::optional<Error> replaceExternalDatabase(const HomePaths& paths, std::string_view bytes);

// The entries of a previous external database that a save keeps after the loaded plugin's
// own: every whole entry whose Nom VO (first string) is none of `rewritten`, byte for byte and
// in order, the placeholder pair left out.
std::string carriedEntries(std::string_view previous,
                           const std::unordered_set<std::string_view>& rewritten);

} // namespace tradorel
