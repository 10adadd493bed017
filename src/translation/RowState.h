#pragma once

#include "translation/Workspace.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tradorel {

// Sets the marker and the Nom VF of row `row` of a category's list; nothing else changes.
// A row number outside the list changes nothing.
void storeRowState(Workspace& state, int category, int row, Marker marker, std::string_view nomVf);

enum class EditVerdict {
    Stored,           // the row is now "*" with the new name
    Unchanged,        // the new name equals the Nom VO: nothing changed
    TooLong,          // longer than the category accepts: nothing changed
    Empty,            // an empty name would leave the record nameless: nothing changed
    ControlCharacter, // a zero byte or a control character the game would cut or show raw
    QuotedName,       // a double quote in a name scripts quote (cells, topics)
    DictionaryName,   // a row "V": its name comes from the shipped dictionary
    Nameless,         // a row "N": nothing to translate
    MasterFile,       // a master file cannot be changed
    NoSuchRow,        // no row at that place
};

// What the user is told of a refusal is made from it (verdictMessage).
struct EditOutcome {
    EditVerdict verdict;
    int longest = 0;          // TooLong: the most bytes a name of the category may have
    std::size_t position = 0; // ControlCharacter, QuotedName: where the character is, from 1
};

// The name-edit "OK": checks the new Nom VF (Windows-1252 bytes) of row `row` against the rules
// of its category and stores it as "*" when accepted. `nomVoField` is the Nom VO the user saw
// (the comparison that decides "no change").
EditOutcome confirmEdit(Workspace& state, int category, int row, std::string_view newNomVf,
                        std::string_view nomVoField);

} // namespace tradorel
