#pragma once

// The placeholders of the texts of MWSE's translation tables, which the mod fills with
// string.format or by name: "%s", "%d", "%5.2f" (flags, width and precision kept) and
// "%{name}"; "%%" is a percent sign.

#include "format/Error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

struct LuaPlaceholders {
    std::vector<std::string> conversions; // the %-conversions, in order (they fill in order)
    std::vector<std::string> names;       // the %{name} names, sorted (they fill by name)

    bool operator==(const LuaPlaceholders&) const = default;
};

LuaPlaceholders luaPlaceholdersOf(std::string_view text);

// An ArgumentsChanged error naming `key` when `french` drops, adds or changes a placeholder of
// `english`; nothing when it keeps them.
std::optional<Error> refuseLuaTranslation(std::string_view key, std::string_view english,
                                          std::string_view french);

} // namespace tradorel
