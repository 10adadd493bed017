#pragma once

#include "translation/Row.h"

namespace tradorel {

// How far the translation of some rows has gone: translated rows are marked "V", "T" or "*",
// rows still to do have the empty marker; nameless rows ("N") are neither.
struct RowCounts {
    int rows = 0;
    int translated = 0;
    int toDo = 0;

    RowCounts& operator+=(const RowCounts& other);
    bool operator==(const RowCounts&) const = default;
};

RowCounts countRows(const TranslationList& rows);

} // namespace tradorel
