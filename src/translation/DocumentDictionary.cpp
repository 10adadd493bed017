/*
 * Pairs the entries of two documents by key and packs each pair whose texts differ into dictionary
 * bytes as three strings in a row. The French side is indexed first; one pass over the English
 * entries then sends each to a single outcome: unmatched, identical, refused or written.
 */
#include "translation/DocumentDictionary.h"

#include "format/DatFile.h"

#include <map>

namespace tradorel {

DocumentDictionary buildDocumentDictionary(const TextDocument& english,
                                           const TextDocument& french) {
    const DocumentKind& kind = *english.kind;
    DocumentDictionary built;
    BuiltDictionary& file = built.file;
    file.fileName = std::string(kind.dictionaryFile);
    file.caption = std::string(kind.caption);
    file.recordTag = std::string(kind.name);
    file.kind = BuiltKind::Texts;
    std::map<std::string_view, const DocumentEntry*> frenchByKey;
    for (const DocumentEntry& entry : french.entries) {
        // When two French entries share a key, the first one stands.
        frenchByKey.try_emplace(entry.key, &entry);
    }
    for (const DocumentEntry& entry : english.entries) {
        const auto found = frenchByKey.find(entry.key);
        if (found == frenchByKey.end()) {
            file.unmatched.push_back(KeyedRecord{.id = entry.key, .key = entry.key});
            continue;
        }
        // A document as read carries its texts in `english`, whatever their language, so this is
        // the French text.
        const std::string& translation = found->second->english;
        if (translation == entry.english) {
            ++file.identical;
            continue;
        }
        if (auto refusal = kind.refuseTranslation(entry, translation)) {
            built.refused.push_back(std::move(*refusal));
            continue;
        }
        appendString(file.bytes, entry.key);
        appendString(file.bytes, entry.english);
        appendString(file.bytes, translation);
        ++file.written;
    }
    return built;
}

} // namespace tradorel
