#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tradorel {

// Row markers. Texts are Windows-1252 bytes.
namespace marker {
inline constexpr const char* kNone = "";
inline constexpr const char* kDictionary = "V";
inline constexpr const char* kExternal = "T";
inline constexpr const char* kEdited = "*";
inline constexpr const char* kNameless = "N";
// A long text whose English text is not the one its dictionary translates (the plugin changed
// it): the translation is offered, not applied.
inline constexpr const char* kChanged = "M";
} // namespace marker

// One named record as a tab shows it.
struct Row {
    std::string marker;
    std::string id;
    std::string nomVo;
    std::string nomVf;
    std::int32_t recordNumber = 0;

    bool operator==(const Row&) const = default;
};

// One skill record: its index and the matching entry of the skill table.
struct SkillRow {
    std::int32_t skillIndex = 0;
    std::string id;
    std::string nomVo;
    std::string nomVf;
    std::int32_t recordNumber = 0;

    bool operator==(const SkillRow&) const = default;
};

using TranslationList = std::vector<Row>;

// The text a tab shows in `column` of a row: 0 marker ("F"), 1 ID, 2 Nom VO, 3 Nom VF.
inline const std::string& rowField(const Row& row, int column) {
    switch (column) {
    case 0:
        return row.marker;
    case 1:
        return row.id;
    case 2:
        return row.nomVo;
    default:
        return row.nomVf;
    }
}

} // namespace tradorel
