/*
 * Ties the text of dialogue lines to topic names through one list of English and French name
 * pairs. The list can serve two passes: one appends the French names of the topics that an
 * untranslated response mentions, the other reports translated responses lacking the French name
 * of a topic their English text mentions. Both look for names as substrings of case-folded text,
 * so a name inside a longer word counts too. The first pass changes the plugin's records through
 * storeEntryText, the second only reads them.
 */
#include "translation/TopicLinks.h"

#include "dictionary/RecordShapes.h"
#include "format/AsciiCase.h"
#include "format/Cp1252.h"
#include "translation/LongText.h"
#include "translation/TextEntries.h"

#include <unordered_map>
#include <unordered_set>

namespace tradorel {
namespace {

// The caller folds the text beforehand; only the name is folded here. An empty name counts as
// held.
bool holds(const std::string& foldedText, std::string_view name) {
    return foldedText.find(foldAsciiCase(name)) != std::string::npos;
}

} // namespace

std::vector<TopicName> topicNames(const TranslationList& topicRows,
                                  const DictionaryIndex& topicDictionary) {
    std::vector<TopicName> names;
    std::unordered_set<std::string> seen;
    const auto add = [&](std::string_view english, std::string_view french) {
        std::string folded = foldAsciiCase(english);
        // The insertion comes last so that a pair without a usable translation doesn't claim its
        // English name: a row "guard"/"guard" is passed over, and a dictionary entry
        // "guard"/"garde" can still supply the name.
        if (!english.empty() && !french.empty() && english != french &&
            seen.insert(folded).second) {
            names.push_back({std::string(english), std::string(french), std::move(folded)});
        }
    };
    // Rows go before the dictionary, so the plugin's own translation wins when both name a topic.
    for (const Row& row : topicRows) {
        add(row.nomVo, row.nomVf);
    }
    for (const PairView& entry : topicDictionary.entries()) {
        add(entry.first, entry.second);
    }
    return names;
}

// The pointers lead into `names`, which must outlive the result and not be changed meanwhile.
std::vector<const TopicName*> mentionedTopics(std::string_view text,
                                              const std::vector<TopicName>& names) {
    const std::string folded = foldAsciiCase(text);
    std::vector<const TopicName*> mentioned;
    for (const TopicName& name : names) {
        if (folded.find(name.foldedEnglish) != std::string::npos) {
            mentioned.push_back(&name);
        }
    }
    return mentioned;
}

TopicLinkOutcome linkTopics(Workspace& state) {
    TopicLinkOutcome outcome;
    const LongTextKind& responses = longTextKind(TextEntries::Responses);
    const Category& topics = topicCategory();
    const std::vector<TopicName> names =
        topicNames(state.plugin.lists[static_cast<std::size_t>(topics.index)],
                   DictionaryIndex::load(state.paths.dataFile(topics.dictionaryFile)));
    for (const TextEntry& entry : textEntriesOf(state, responses)) {
        const std::optional<std::string> text = entryText(state, entry);
        if (!text || *text != entry.original) {
            continue; // translated, or stored since
        }
        const std::string folded = foldAsciiCase(*text);
        std::string added;
        bool leftOut = false;
        for (const TopicName* name : mentionedTopics(*text, names)) {
            // Looking in `added` as well keeps out a name already contained in one just taken:
            // after "garde royale", "garde" is not added.
            if (holds(folded, name->french) || holds(foldAsciiCase(added), name->french)) {
                continue;
            }
            const std::string next = added.empty() ? name->french : added + ", " + name->french;
            // The 3 bytes are the space and the two parentheses: a text of 500 bytes and a list of
            // 9 make 512. A name that doesn't fit is passed over, and a shorter one after it may
            // still go in.
            if (text->size() + next.size() + 3 > static_cast<std::size_t>(responses.longest)) {
                leftOut = true;
                continue;
            }
            added = next;
        }
        if (leftOut) {
            outcome.notices.push_back({.kind = NoticeKind::TopicsLeftOut, .subject = entry.key});
        }
        // storeEntryText gives nothing on success, so a refused text is not counted as linked.
        if (!added.empty() && !storeEntryText(state, entry, *text + " (" + added + ")")) {
            ++outcome.linked;
        }
    }
    return outcome;
}

std::vector<LostLink> findLostLinks(const RecordStore& store, const TripleIndex& lines,
                                    const std::vector<TopicName>& names) {
    std::vector<LostLink> lost;
    const LongTextKind& responses = longTextKind(TextEntries::Responses);
    const std::vector<std::int32_t> owners = dialogueOfEachRecord(store);
    // A translated plugin names its topics in French; their lines are keyed by the English names.
    std::unordered_map<std::string_view, std::string_view> englishOf;
    for (const TopicName& name : names) {
        // Views into `names`. When two English names share a French one, the first in the list is
        // kept.
        englishOf.try_emplace(name.french, name.english);
    }
    std::unordered_map<std::string, int> uses; // of each INAM, for a dictionary keyed by INAM alone
    for (std::int32_t record = 1; record <= store.lastRecordNumber(); ++record) {
        if (owners[static_cast<std::size_t>(record)] >= 0) {
            if (const std::optional<std::string> id = lineId(store, record)) {
                ++uses[*id];
            }
        }
    }
    for (std::int32_t record = 1; record <= store.lastRecordNumber(); ++record) {
        const std::int32_t dialogue = owners[static_cast<std::size_t>(record)];
        const std::optional<std::string> id =
            dialogue < 0 || lineTexts(dialogueType(store, dialogue)) != responses.entries
                ? std::nullopt
                : lineId(store, record);
        if (!id) {
            continue;
        }
        const std::string topic = recordId(store, dialogue);
        const auto english = englishOf.find(topic);
        const LineKeys keys = lineKeys(english == englishOf.end() ? topic : english->second, *id);
        const TripleView* known = lines.findByKey(keys.key);
        // The INAM alone identifies a line only if a single line of the plugin carries it.
        if (known == nullptr && uses[*id] == 1) {
            known = lines.findByKey(keys.legacy);
        }
        const std::optional<std::string> text = longText(store, record, responses.textSubrecord);
        // A text still equal to the English one is untranslated, so it has no link to lose.
        if (known == nullptr || !text || *text == known->original) {
            continue;
        }
        const std::string folded = foldAsciiCase(*text);
        for (const TopicName* name : mentionedTopics(known->original, names)) {
            if (!holds(folded, name->french)) {
                lost.push_back({record, *id, name->french});
            }
        }
    }
    return lost;
}

} // namespace tradorel
