/*
 * Gives the entries of a document their French texts from several sources in turn: the kind's
 * dictionary, then the memory, then texts stored one by one or copied from entries with the same
 * English. The marker of each entry is the state these steps share, telling whether a later
 * automatic source may still fill it. Writing hands the entries to the kind, and translateTextFile
 * runs the chain from input to output.
 */
#include "translation/DocumentTranslation.h"

#include "dictionary/DictionarySet.h"
#include "dictionary/TextMemory.h"
#include "format/AtomicFile.h"
#include "translation/DocumentMemory.h"
#include "translation/SaveTarget.h"

#include <unordered_map>

namespace tradorel {

bool isDocumentTextLeft(const DocumentEntry& entry) {
    return entry.marker == Marker::None || entry.marker == Marker::Changed;
}

DocumentTranslation documentCounts(const TextDocument& document) {
    DocumentTranslation counts;
    counts.texts = static_cast<int>(document.entries.size());
    for (const DocumentEntry& entry : document.entries) {
        // A Changed entry is still left, so it is never counted as translated: six Dictionary, one
        // Changed and three None entries give 10 texts, 6 translated and 1 changed.
        counts.translated += isDocumentTextLeft(entry) ? 0 : 1;
        counts.changed += entry.marker == Marker::Changed ? 1 : 0;
    }
    return counts;
}

DocumentTranslation applyDocumentDictionary(TextDocument& document, const TripleIndex& dictionary) {
    std::vector<Error> refused;
    for (DocumentEntry& entry : document.entries) {
        const TripleView* known = dictionary.findByKey(entry.key);
        if (known == nullptr) {
            continue;
        }
        // The texts are compared whole, so a single corrected letter in the English is enough to
        // mark the entry Changed.
        if (known->original != entry.english) {
            entry.marker = Marker::Changed;
            continue;
        }
        // A refused entry keeps its marker, so one without a marker is still open to the memory
        // afterwards.
        if (auto refusal = document.kind->refuseTranslation(entry, known->translation)) {
            refused.push_back(std::move(*refusal));
            continue;
        }
        entry.french = std::string(known->translation);
        entry.marker = Marker::Dictionary;
    }
    DocumentTranslation counts = documentCounts(document);
    counts.refused = std::move(refused);
    return counts;
}

DocumentTranslation translateDocument(TextDocument& document, const HomePaths& paths) {
    return translateDocument(document, paths, TextMemory::read(paths));
}

DocumentTranslation translateDocument(TextDocument& document, const HomePaths& paths,
                                      const TextMemory& memory) {
    DictionarySet dictionaries(paths);
    DocumentTranslation counts = applyDocumentDictionary(
        document, dictionaries.textDictionary(document.kind->dictionaryFile));
    counts.damaged = dictionaries.damaged();
    if (memory.damage()) {
        counts.damaged.push_back(*memory.damage());
    }
    applyDocumentMemory(document, memory);
    // The memory settles some entries and may mark others Changed, so both counts are taken again.
    // They are copied singly because assigning the whole result would lose `refused` and
    // `damaged`.
    const DocumentTranslation after = documentCounts(document);
    counts.translated = after.translated;
    counts.changed = after.changed;
    return counts;
}

std::optional<Error> storeDocumentText(TextDocument& document, std::size_t index,
                                       std::string french) {
    // An index past the last entry throws std::out_of_range.
    DocumentEntry& entry = document.entries.at(index);
    if (french != entry.english) {
        if (auto refusal = document.kind->refuseTranslation(entry, french)) {
            return refusal;
        }
    }
    // Reached only once nothing can refuse the text, so a refusal leaves both the old text and the
    // old marker in place.
    entry.french = std::move(french);
    entry.marker = Marker::Edited;
    return std::nullopt;
}

int fillIdenticalDocumentTexts(TextDocument& document, const TextMemory& memory) {
    // The first text put in for an English one stays, so the document's own entries go in before
    // the memory's. With "Yes" settled as "Oui" in the document and as "Ouais" in the memory, an
    // open "Yes" gets "Oui".
    std::unordered_map<std::string, std::string> frenchOf;
    for (const DocumentEntry& entry : document.entries) {
        if (!isDocumentTextLeft(entry)) {
            frenchOf.try_emplace(entry.english, entry.french);
        }
    }
    for (const MemoryEntry& entry : memory.entries()) {
        if (entry.kind == document.kind->name && !entry.french.empty()) {
            frenchOf.try_emplace(entry.english, entry.french);
        }
    }
    int filled = 0;
    for (std::size_t i = 0; i < document.entries.size(); ++i) {
        const DocumentEntry& entry = document.entries[i];
        const auto found = frenchOf.find(entry.english);
        // The store comes last in the condition because it changes the entry: it is tried only for
        // one still left with a text found, and a refusal leaves that entry uncounted.
        if (isDocumentTextLeft(entry) && found != frenchOf.end() &&
            !storeDocumentText(document, i, found->second)) {
            ++filled;
        }
    }
    return filled;
}

std::optional<Error> writeTranslatedDocument(const TextDocument& document,
                                             const std::filesystem::path& output,
                                             const HomePaths& paths) {
    // Asked before anything is written, so a refused target is left untouched.
    if (auto refusal = refuseSaveTarget(output, paths)) {
        return refusal;
    }
    return writeFileAtomically(output, document.kind->write(document.entries, document.values));
}

Result<DocumentTranslation> translateTextFile(const HomePaths& paths,
                                              const std::filesystem::path& input,
                                              const std::filesystem::path& output) {
    const DocumentKind* kind = documentKindOf(input);
    if (kind == nullptr) {
        return Error::cannotOpen(input);
    }
    Result<TextDocument> document = readTextDocument(*kind, input);
    if (!document) {
        return document.error();
    }
    DocumentTranslation counts = translateDocument(*document, paths);
    if (auto error = writeTranslatedDocument(*document, output, paths)) {
        return *error;
    }
    return counts;
}

} // namespace tradorel
