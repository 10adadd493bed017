/*
 * Counts the rows of a list by their marker and adds such counts together, so that totals over
 * several lists can be made.
 */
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
        if (row.marker == Marker::None) {
            ++counts.toDo;
        } else if (row.marker == Marker::Dictionary || row.marker == Marker::External ||
                   row.marker == Marker::Edited) {
            ++counts.translated;
        }
    }
    return counts;
}

} // namespace tradorel
