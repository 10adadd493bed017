#pragma once

// Topic links. The game makes a topic a link wherever its name appears in a response (ASCII
// letter case ignored), and a French game knows only French topic names: a response left in
// English mentions topics the player can then never discover, and a translated response that
// drops a topic's French name loses its link.

#include "dictionary/DictionaryIndex.h"
#include "format/Notice.h"
#include "format/RecordStore.h"
#include "translation/Workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

struct TopicName {
    std::string english;
    std::string french;
    std::string foldedEnglish; // the English name with ASCII capitals made small
};

// English topic names with their French names: the plugin's topics renamed in the tab "Sujet",
// then the pairs of `topicDictionary`; only names that change, each English name once (letter
// case ignored, the first wins).
std::vector<TopicName> topicNames(const TranslationList& topicRows,
                                  const DictionaryIndex& topicDictionary);

// The topics whose English name `text` holds, letter case ignored, in the order of `names`.
std::vector<const TopicName*> mentionedTopics(std::string_view text,
                                              const std::vector<TopicName>& names);

// What "Ajouter les sujets" did.
struct TopicLinkOutcome {
    int linked = 0;              // responses that were given topic names
    std::vector<Notice> notices; // responses with no room for their topics
};

// For every line of dialogue still in English (its text is the one the plugin held), appends
// " (" + the French names of the topics its text mentions, separated by ", " + ")", leaving out
// the names already in the text, and as many as fit within the game's longest response.
TopicLinkOutcome linkTopics(Workspace& state);

// A translated line that mentions a topic in English and not its French name.
struct LostLink {
    std::int32_t record = 0;
    std::string key;   // the line's INAM
    std::string topic; // the French name missing from its text
};

// Every line of `store` whose key (its topic's English name, found through `names` when the
// topic is French, and its INAM; or its INAM alone when the plugin holds it once) has an entry
// of `lines` (the line dictionary) whose English text is not the line's text (the line was
// translated): the topics of the English text whose French name the line's text does not hold,
// letter case ignored.
std::vector<LostLink> findLostLinks(const RecordStore& store, const TripleIndex& lines,
                                    const std::vector<TopicName>& names);

} // namespace tradorel
