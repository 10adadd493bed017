#pragma once

// The memory of texts for the files of texts that are no plugin (TextDocument.h): their texts
// are remembered under the name of their kind and their key, in UTF-8 as they are.

#include "dictionary/Paths.h"
#include "dictionary/TextMemory.h"
#include "format/Notice.h"
#include "format/Result.h"
#include "translation/TextDocument.h"

#include <vector>

namespace tradorel {

// Applies the memory to every entry the dictionary did not translate (no marker, or Changed):
// one whose key the memory knows with its English text takes the memory's French (marker
// External, "T") when it may stand for it; one whose key it knows with another English text is
// marked Changed, the memory's French offered by the suggestions. The count applied.
int applyDocumentMemory(TextDocument& document, const TextMemory& memory);

// Every entry given a French text other than its English (by the dictionary, the memory or
// the user) as an entry of the memory, those the memory holds so already left out.
std::vector<MemoryEntry> documentTextsToRemember(const TextDocument& document,
                                                 const TextMemory& held);

// Records documentTextsToRemember in the home's memory, under the home's lock, merged with what
// its file holds then (the entries recorded replace those of the same kind and key). A damaged
// file is kept under a name of its own first (a DamagedMemory notice joins `notices`). Nothing
// is written when there is nothing to record. The count recorded, or why the memory could not be
// written.
Result<int> rememberDocumentTexts(const TextDocument& document, const HomePaths& paths,
                                  std::vector<Notice>& notices);

} // namespace tradorel
