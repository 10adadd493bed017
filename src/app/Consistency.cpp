#include "app/Consistency.h"

#include "app/SpellChecker.h"
#include "app/WorkLeft.h"
#include "dictionary/CategoryTable.h"
#include "dictionary/DictionarySet.h"
#include "dictionary/ExternalDatabase.h"
#include "format/TextHashTable.h"
#include "translation/TextEntries.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

namespace tradorel {
namespace {

// Lower case for Windows-1252 letters, for the French names looked for letter case aside.
char foldedByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<char>(byte + 0x20);
    }
    if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {
        return static_cast<char>(byte + 0x10);
    }
    return c;
}

std::vector<std::string> foldedWords(std::string_view text) {
    std::vector<std::string> words;
    for (const WordSpan& word : wordsOf(text)) {
        std::string folded(text.substr(word.offset, word.length));
        std::ranges::transform(folded, folded.begin(), foldedByte);
        words.push_back(std::move(folded));
    }
    return words;
}

// True when `words` holds `name`'s words one after the other.
bool holdsWords(const std::vector<std::string>& words, const std::vector<std::string>& name) {
    return !name.empty() &&
           std::search(words.begin(), words.end(), name.begin(), name.end()) != words.end();
}

// The bytes of `text` from the start of `words[first]` to the end of `words[last]`.
std::string_view spanOf(std::string_view text, const std::vector<WordSpan>& words,
                        std::size_t first, std::size_t last) {
    return text.substr(words[first].offset,
                       words[last].offset + words[last].length - words[first].offset);
}

// Texts given to one name, each once: chains through one array, no block per name.
class NameChains {
  public:
    static constexpr std::int32_t kEnd = -1;

    // A new chain holding `text`; its first link.
    std::int32_t start(std::string_view text) {
        links_.push_back({text, kEnd});
        return static_cast<std::int32_t>(links_.size() - 1);
    }
    // Adds `text` to the chain from `first` unless it holds it; the link that holds it.
    std::int32_t add(std::int32_t first, std::string_view text) {
        std::int32_t at = first;
        for (;; at = links_[static_cast<std::size_t>(at)].next) {
            if (links_[static_cast<std::size_t>(at)].text == text) {
                return at;
            }
            if (links_[static_cast<std::size_t>(at)].next == kEnd) {
                break;
            }
        }
        links_.push_back({text, kEnd});
        const auto added = static_cast<std::int32_t>(links_.size() - 1);
        links_[static_cast<std::size_t>(at)].next = added;
        return added;
    }
    template <typename Visit> void forEach(std::int32_t first, Visit visit) const {
        for (std::int32_t at = first; at != kEnd; at = links_[static_cast<std::size_t>(at)].next) {
            visit(at, links_[static_cast<std::size_t>(at)].text);
        }
    }
    std::size_t count(std::int32_t first) const {
        std::size_t n = 0;
        forEach(first, [&n](std::int32_t, std::string_view) { ++n; });
        return n;
    }

  private:
    struct Link {
        std::string_view text;
        std::int32_t next;
    };
    std::vector<Link> links_;
};

// A thing the texts may name: its English name, how many words it has, the bytes of its first
// one or two words (its key), and its French names.
struct Thing {
    std::string_view english;
    std::string_view key;
    std::uint32_t words = 0;
    std::int32_t french = 0;                 // the first link of its French names
    std::int32_t sameKey = NameChains::kEnd; // the next thing with the same key
};

// Names too short to be told from ordinary words are not looked for.
constexpr std::size_t kShortestName = 3;

// The things by their English name, and by their first word (one-word names) or their first two
// (the others): a word of a text is compared with the few names that start as it does.
class Things {
    // The texts the tables hold, by position.
    auto englishAt() const {
        return [this](std::uint32_t i) { return things_[i].english; };
    }
    auto keyAt() const {
        return [this](std::uint32_t i) { return things_[i].key; };
    }

  public:
    void add(std::string_view english, std::string_view french) {
        if (english.size() < kShortestName || french.empty()) {
            return;
        }
        const auto next = static_cast<std::uint32_t>(things_.size());
        things_.push_back({english});
        const auto [holder, added] = byName_.insert(next, englishAt());
        if (!added) {
            things_.pop_back();
            french_.add(things_[holder].french, french);
            return;
        }
        Thing& thing = things_.back();
        thing.french = french_.start(french);
        const std::vector<WordSpan> words = wordsOf(english);
        if (words.empty()) {
            return; // kept by its name, never looked for in a text
        }
        thing.words = static_cast<std::uint32_t>(words.size());
        thing.key = spanOf(english, words, 0, std::min<std::size_t>(words.size(), 2) - 1);
        TextHashTable& keys = words.size() == 1 ? byOneWord_ : byTwoWords_;
        const auto [first, newKey] = keys.insert(next, keyAt());
        if (!newKey) {
            thing.sameKey = things_[first].sameKey;
            things_[first].sameKey = static_cast<std::int32_t>(next);
        }
    }

    // The longest thing whose name is the text's words from `words[at]`, or null.
    const Thing* longestAt(std::string_view text, const std::vector<WordSpan>& words,
                           std::size_t at) const {
        const Thing* longest = nullptr;
        const auto consider = [&](const TextHashTable& keys, std::string_view key) {
            const std::optional<std::uint32_t> first = keys.find(key, keyAt());
            for (std::int32_t index = first ? static_cast<std::int32_t>(*first) : NameChains::kEnd;
                 index != NameChains::kEnd;
                 index = things_[static_cast<std::size_t>(index)].sameKey) {
                const Thing& thing = things_[static_cast<std::size_t>(index)];
                if (thing.words <= words.size() - at &&
                    (longest == nullptr || thing.words > longest->words) &&
                    spanOf(text, words, at, at + thing.words - 1) == thing.english) {
                    longest = &thing;
                }
            }
        };
        if (at + 1 < words.size()) {
            consider(byTwoWords_, spanOf(text, words, at, at + 1));
        }
        if (longest == nullptr) {
            consider(byOneWord_, spanOf(text, words, at, at));
        }
        return longest;
    }

    const NameChains& french() const { return french_; }

  private:
    std::vector<Thing> things_;
    NameChains french_;
    TextHashTable byName_;
    TextHashTable byOneWord_;
    TextHashTable byTwoWords_;
};

// The French names given to each English name, and where each was given.
class Conflicts {
  public:
    void add(std::string_view english, std::string_view french, NameSource source) {
        if (english.empty() || french.empty()) {
            return;
        }
        const auto next = static_cast<std::uint32_t>(names_.size());
        names_.push_back({english, 0});
        const auto [holder, added] =
            byName_.insert(next, [this](std::uint32_t i) { return names_[i].english; });
        if (added) {
            names_.back().french = given_.start(french);
            sources_.push_back(source);
            return;
        }
        names_.pop_back();
        const auto link = static_cast<std::size_t>(given_.add(names_[holder].french, french));
        if (link == sources_.size()) {
            sources_.push_back(source);
        } else {
            sources_[link] |= source;
        }
    }

    std::vector<NameConflict> found() const {
        std::vector<NameConflict> conflicts;
        for (const Name& name : names_) {
            if (given_.count(name.french) < 2) {
                continue;
            }
            NameConflict& conflict = conflicts.emplace_back();
            conflict.english = std::string(name.english);
            given_.forEach(name.french, [&](std::int32_t link, std::string_view french) {
                conflict.given.push_back(
                    {std::string(french), sources_[static_cast<std::size_t>(link)]});
            });
        }
        return conflicts;
    }

  private:
    struct Name {
        std::string_view english;
        std::int32_t french; // the first link of its French names
    };
    std::vector<Name> names_;
    NameChains given_;
    std::vector<std::uint8_t> sources_; // by link of `given_`
    TextHashTable byName_;
};

// The French of a translated text: what its record holds, or for a text translated at the save
// (a game setting found in its dictionary) and still English, what the save will write.
std::string frenchOf(const Workspace& state, const TextEntry& entry, DictionarySet& dictionaries) {
    std::string french = entryText(state, entry).value_or(std::string{});
    if (french == entry.original && state.plugin.dictionaryFiles != nullptr) {
        if (std::optional<std::string> offered = offeredTranslation(entry, dictionaries)) {
            return std::move(*offered);
        }
    }
    return french;
}

void findMissingNames(const Workspace& state, const Things& things, DictionarySet& dictionaries,
                      std::vector<MissingName>& missing) {
    std::vector<const Thing*> told;
    for (const LongTextKind& kind : longTextKinds()) {
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            if (textStateOf(state, entry) != TextState::Translated) {
                continue;
            }
            const std::string_view english = entry.original;
            const std::vector<WordSpan> words = wordsOf(english);
            std::optional<std::vector<std::string>> french;
            told.clear();
            for (std::size_t at = 0; at < words.size(); ++at) {
                const Thing* thing = things.longestAt(english, words, at);
                if (thing == nullptr) {
                    continue;
                }
                at += thing->words - 1;
                if (std::ranges::find(told, thing) != told.end()) {
                    continue;
                }
                told.push_back(thing);
                if (!french) {
                    french = foldedWords(frenchOf(state, entry, dictionaries));
                }
                std::vector<std::string> names;
                bool named = false;
                things.french().forEach(thing->french, [&](std::int32_t, std::string_view name) {
                    named = named || holdsWords(*french, foldedWords(name));
                    names.emplace_back(name);
                });
                if (!named) {
                    missing.push_back({&kind, entry.key, entry.record,
                                       std::string(entry.subrecord.empty() ? kind.textSubrecord
                                                                           : entry.subrecord),
                                       std::string(thing->english), std::move(names)});
                }
            }
        }
    }
}

} // namespace

ConsistencyReport consistencyOf(const Workspace& state) {
    DictionarySet dictionaries = DictionarySet::reusing(state.paths, state.plugin.dictionaryFiles);
    Conflicts conflicts;
    Things things;
    for (const TranslationList& list : state.plugin.lists) {
        for (const Row& row : list) {
            if (holdsFrenchName(row.marker)) {
                conflicts.add(row.nomVo, row.nomVf, kFromPlugin);
                things.add(row.nomVo, row.nomVf);
            }
        }
    }
    std::error_code unknown;
    if (std::filesystem::is_regular_file(state.paths.externalDatabase(), unknown)) {
        for (const PairView& pair : dictionaries.externalDatabase().entries()) {
            if (!isPlaceholderPair(pair)) {
                conflicts.add(pair.first, pair.second, kFromDatabase);
                things.add(pair.first, pair.second);
            }
        }
    }
    std::set<std::string_view> read;
    for (const Category& category : categories()) {
        for (const std::string_view file :
             {category.dictionaryFile, category.fallbackDictionaryFile}) {
            if (file.empty() || !read.insert(file).second) {
                continue;
            }
            if (const DictionaryIndex* dictionary = dictionaries.existingDictionary(file)) {
                for (const PairView& pair : dictionary->entries()) {
                    things.add(pair.first, pair.second);
                }
            }
        }
    }
    ConsistencyReport report;
    report.conflicts = conflicts.found();
    findMissingNames(state, things, dictionaries, report.missing);
    return report;
}

} // namespace tradorel
