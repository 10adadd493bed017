#include "dictionary/LongTextKinds.h"

#include <array>

namespace tradorel {
namespace {

// \xE9 is e acute.
constexpr std::array<LongTextKind, 5> kKinds = {{
    {"book", "Livre", "&Livre", "BOOK", "TEXT", "Txtbookdata.dat", TextEntries::RecordRows},
    {"class", "Classe", "&Classe", "CLAS", "DESC", "Txtclasdata.dat", TextEntries::RecordRows},
    {"race", "Race", "&Race", "RACE", "DESC", "Txtracedata.dat", TextEntries::RecordRows},
    {"skill", "Comp\xE9tence", "Co&mp\xE9tence", "SKIL", "DESC", "Txtskildata.dat",
     TextEntries::RecordRows},
    {"birthsign", "Signe de naissance", "&Signe de naissance", "BSGN", "DESC", "Txtbsgndata.dat",
     TextEntries::RecordRows},
}};

} // namespace

std::span<const LongTextKind> longTextKinds() {
    return kKinds;
}

const Category* categoryOfKind(const LongTextKind& kind) {
    return kind.entries == TextEntries::RecordRows ? findCategoryByTag(kind.recordTag) : nullptr;
}

const LongTextKind* findLongTextKind(std::string_view name) {
    for (const LongTextKind& kind : kKinds) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace tradorel
