#pragma once

// The dictionary of a kind of file of texts built from an English file and its French version
// (en.yaml and fr.yaml of one context, eng.lua and fra.lua of one mod), so that translating the
// English file gives the French one's texts back.

#include "dictionary/DictionaryBuild.h"
#include "translation/TextDocument.h"

#include <vector>

namespace tradorel {

struct DocumentDictionary {
    // The file and its counts: an entry (key, English, French; UTF-8) per key of both files
    // whose texts differ, in the English file's order; `unmatched` holds the English keys
    // the French file lacks (as `id`), `untranslated` counts them.
    BuiltDictionary file;
    // The French texts that may not stand for their English ones: left out.
    std::vector<Error> refused;
};

// Both documents are of the same kind.
DocumentDictionary buildDocumentDictionary(const TextDocument& english, const TextDocument& french);

} // namespace tradorel
