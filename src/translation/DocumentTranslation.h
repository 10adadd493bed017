#pragma once

// The translation of a file of texts that is no plugin (TextDocument.h): its entries looked up
// in the home's dictionary of their kind, the user's texts stored, the French file written.

#include "dictionary/DictionaryIndex.h"
#include "dictionary/Paths.h"
#include "dictionary/TextMemory.h"
#include "format/DatLayout.h"
#include "translation/TextDocument.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace tradorel {

// True for an entry still to translate: no French text given (no marker, or Changed: its
// dictionary's English text is another).
bool isDocumentTextLeft(const DocumentEntry& entry);

// How the dictionary did on a document.
struct DocumentTranslation {
    int texts = 0;      // entries of the document
    int translated = 0; // given their French text (isDocumentTextLeft false)
    int changed = 0;    // the dictionary knows their key with another English text (Changed)
    // The dictionary's French texts that may not stand for their English (an argument lost,
    // a message that does not parse): the English text is kept.
    std::vector<Error> refused;
    // The dictionary when its bytes stop forming whole entries: used up to its damage.
    std::vector<DamagedDictionary> damaged;
};

// Looks every entry up by its key: one whose English text is the dictionary's takes its French
// text (marker Dictionary) when it may stand for it; one whose English text is another is
// marked Changed and left.
DocumentTranslation applyDocumentDictionary(TextDocument& document, const TripleIndex& dictionary);

// The same with the dictionary of the document's kind in the home's data/, read as every
// dictionary is (created empty when missing, used up to its damage), then the home's memory of
// texts for the entries it did not translate (applyDocumentMemory).
DocumentTranslation translateDocument(TextDocument& document, const HomePaths& paths);
// The same with `memory`, the home's memory as read already.
DocumentTranslation translateDocument(TextDocument& document, const HomePaths& paths,
                                      const TextMemory& memory);

// Stores `french` as entry `index`'s translation (marker Edited), or why not: the kind's
// refusal (arguments or placeholders changed, a message that does not parse). A text equal to
// the English one is stored as it is.
std::optional<Error> storeDocumentText(TextDocument& document, std::size_t index,
                                       std::string french);

// The same English given the same French: every entry left whose English text is that of an
// entry of the document given a French text (by the dictionary, the memory or stored) gets that
// French text (the first such entry's), or else that of a text of its kind in `memory`, marker
// Edited. The count filled.
int fillIdenticalDocumentTexts(TextDocument& document, const TextMemory& memory = {});

// The counts of the document as it stands.
DocumentTranslation documentCounts(const TextDocument& document);

// Writes the document's French texts to `output` in its format, through a temporary file;
// refused as a save's output is (refuseSaveTarget).
std::optional<Error> writeTranslatedDocument(const TextDocument& document,
                                             const std::filesystem::path& output,
                                             const HomePaths& paths);

// The one operation on a file of texts: reads `input` (its kind told by its name and folders,
// documentKindOf; a CannotOpen error for a file of no kind), translates it with the dictionary
// of its kind in the home's data/ and writes the French file to `output` (the kind's French
// file name, say: l10n/<Context>/fr.yaml, i18n/fra.lua). Nothing is written when the input is
// refused.
Result<DocumentTranslation> translateTextFile(const HomePaths& paths,
                                              const std::filesystem::path& input,
                                              const std::filesystem::path& output);

} // namespace tradorel
