#include "app/RowCounts.h"

namespace tradorel {

RowCounts& RowCounts::operator+=(const RowCounts& other) {
    rows += other.rows;
    translated += other.translated;
    toDo += other.toDo;
    return *this;
}

RowCounts countRows(const TranslationList& rows) {
    RowCounts counts;
    counts.rows = static_cast<int>(rows.size());
    for (const Row& row : rows) {
        if (row.marker == marker::kNone) {
            ++counts.toDo;
        } else if (row.marker == marker::kDictionary || row.marker == marker::kExternal ||
                   row.marker == marker::kEdited) {
            ++counts.translated;
        }
    }
    return counts;
}

} // namespace tradorel
