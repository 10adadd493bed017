#pragma once

#include "app/AppState.h"
#include "cli/EditsFile.h"
#include "translation/TextDocument.h"

#include <string_view>
#include <vector>

namespace tradorel::cli {

// Applies a UTF-8 TSV of long texts (header naming the columns kind, record, key and vf; the
// output of texts, edited) to the loaded plugin, line after line, by the rules of an edits
// file: a vf equal to the entry's current text is skipped, the others are stored as the text
// window stores them. Returns the refused lines (a header without the four columns is refused
// as line 1). When the header names the column plugin, only the lines naming `plugin` apply.
std::vector<RefusedEdit> applyTextEdits(AppState& state, std::string_view tsv,
                                        std::string_view plugin);

// The same for a file of texts that is no plugin: a line names an entry by the document's kind,
// its place in the file from 1 and its key; its vf is UTF-8 as it is, stored by
// storeDocumentText (a translation that loses an argument or a placeholder is refused). When
// the header names the column plugin, only the lines naming `file` apply.
std::vector<RefusedEdit> applyDocumentTextEdits(TextDocument& document, std::string_view tsv,
                                                std::string_view file = {});

} // namespace tradorel::cli
