#pragma once

#include "core/Error.h"
#include "core/Paths.h"

#include <optional>
#include <string>
#include <string_view>

namespace tradorel {

// The 16 bytes of the placeholder pair ("FFFF", "FFFF") that starts the external database.
std::string_view placeholderPair();

// Empties the external database down to the placeholder pair, creating dataextra/ when it is
// missing. The new file replaces the old one only once written; a failure says why.
std::optional<Error> resetExternalDatabase(const HomePaths& paths);

// Replaces the external database with `bytes` the same way.
std::optional<Error> replaceExternalDatabase(const HomePaths& paths, std::string_view bytes);

} // namespace tradorel
