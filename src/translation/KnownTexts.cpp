/*
 * Puts dictionary translations into the records that still hold the matching English text. For
 * each kind with a dictionary, every entry's current text is read, its known pair looked up, and
 * the translation stored if the English agrees. The outcome sorts entries into applied, differing
 * and refused, and keeps the former bytes of each changed record for an undo.
 */
#include "translation/KnownTexts.h"

#include "dictionary/DictionaryIndex.h"
#include "dictionary/DictionarySet.h"
#include "translation/LongText.h"
#include "translation/TextEntries.h"

namespace tradorel {
namespace {

// An English text and its translation, as the kind's dictionary gives them for an entry.
struct KnownText {
    std::string original;
    std::string translation;
};

std::optional<KnownText> knownTextOf(const TextEntry& entry, const std::string& current,
                                     DictionarySet& dictionaries) {
    // These kinds are looked up by the text the record holds now, the others by the entry's key.
    if (isNameKind(*entry.kind)) {
        const PairView* found =
            dictionaries.dictionary(entry.kind->dictionaryFile).findByFirst(current);
        return found
                   ? std::optional(KnownText{std::string(found->first), std::string(found->second)})
                   : std::nullopt;
    }
    const TripleIndex& dictionary = dictionaries.textDictionary(entry.kind->dictionaryFile);
    const TripleView* found = dictionary.findByKey(entry.key);
    // The legacy key is tried only when the current key finds nothing. An entry found under the
    // current key wins even if its translation is empty.
    if (found == nullptr && !entry.legacyKey.empty()) {
        found = dictionary.findByKey(entry.legacyKey);
    }
    return found ? std::optional(
                       KnownText{std::string(found->original), std::string(found->translation)})
                 : std::nullopt;
}

// What the user is told of a dictionary translation storeEntryText refused for `entry`.
Notice refusalNotice(const TextEntry& entry, const Error& refusal) {
    switch (refusal.kind) {
    case ErrorKind::BadScriptText:
        return {.kind = NoticeKind::BadScriptTranslation, .subject = entry.key};
    case ErrorKind::FormatCodeMissing:
    case ErrorKind::FormatCodeAdded:
    case ErrorKind::FormatCodesReordered:
    case ErrorKind::TextDefineMissing:
        return {.kind = NoticeKind::CodesLostTranslation, .subject = entry.key};
    case ErrorKind::RankTooLong:
    case ErrorKind::ResponseTooLong:
    case ErrorKind::DescriptionTooLong:
        // Only this notice carries numbers, the size reached and the limit passed, taken from the
        // refusal.
        return {.kind = NoticeKind::TranslationTooLong,
                .subject = entry.key,
                .size = refusal.size,
                .limit = refusal.limit};
    default:
        return {.kind = NoticeKind::TranslationNotStored, .subject = entry.key};
    }
}

} // namespace

KnownTextsOutcome applyKnownTexts(Workspace& state) {
    KnownTextsOutcome outcome;
    DictionarySet dictionaries(state.paths);
    for (const LongTextKind& kind : longTextKinds()) {
        if (!hasDictionary(kind)) {
            continue;
        }
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            const std::optional<std::string> current = entryText(state, entry);
            const std::optional<KnownText> known =
                current ? knownTextOf(entry, *current, dictionaries) : std::nullopt;
            // `known` is set only when `current` is, so testing it first allows the dereference.
            // The check for an existing translation must come before the one on the English: with
            // the pair "Hello" and "Bonjour", a record already holding "Bonjour" would otherwise
            // be counted as differing.
            if (!known || *current == known->translation || known->translation.empty()) {
                continue;
            }
            if (*current != known->original) {
                ++outcome.differing;
                continue;
            }
            // Copied before the store call, which changes the record; after a refusal the copy is
            // simply dropped.
            AppliedText applied{entry.record, std::string(state.plugin.store.block(entry.record))};
            if (const std::optional<Error> refusal =
                    storeEntryText(state, entry, known->translation)) {
                outcome.refused.push_back(refusalNotice(entry, *refusal));
            } else {
                outcome.applied.push_back(std::move(applied));
            }
        }
    }
    return outcome;
}

} // namespace tradorel
