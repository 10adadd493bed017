#pragma once

#include "translation/Marker.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// One named record as a tab shows it.
struct Row {
    Marker marker = Marker::None;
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
inline std::string_view rowField(const Row& row, int column) {
    switch (column) {
    case 0:
        return markerText(row.marker);
    case 1:
        return row.id;
    case 2:
        return row.nomVo;
    default:
        return row.nomVf;
    }
}

} // namespace tradorel
