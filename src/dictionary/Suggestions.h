#pragma once

// Suggestions for a text or a name still to translate: the translations already known whose
// English is close to its English, ranked by a distance counted in words. The candidates are
// indexed by their words, so that a text is compared only with the candidates that share enough
// of its words and have about its length.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tradorel {

// Where a known translation comes from. The order is the ranking's among equal scores.
enum class SuggestionSource : std::uint8_t {
    Memory,           // the memory of texts
    TextDictionary,   // a shipped text dictionary (Txt....data.dat, ranks, game settings)
    NameDictionary,   // a shipped name dictionary of a category
    ExternalDatabase, // the user's names (Extradata.dat)
    PluginText,       // a text of the loaded plugin already translated
    PluginName,       // a name of the loaded plugin already translated
    FileText,         // a text of a file of texts (no plugin) already translated
};

// How the texts of an index are written. A UTF-8 text's characters are cut and folded as the
// Windows-1252 characters they are; a character the code page lacks is a letter.
enum class TextEncoding : std::uint8_t { Cp1252, Utf8 };

// A candidate matches a query of any kind.
inline constexpr int kAnyKind = -1;

// A known translation. Texts are Windows-1252, or UTF-8 in an index of UTF-8 texts.
struct SuggestionCandidate {
    std::string english;
    std::string french;
    SuggestionSource source = SuggestionSource::TextDictionary;
    // What it translates: a long-text kind or a category, by its index; kAnyKind for a source
    // that is not of one (the external database, the plugin's names).
    int kind = kAnyKind;
    std::string key; // what its kind knows it by (a text dictionary's key); empty for a name
};

// What suggestions are asked for.
struct SuggestionQuery {
    std::string_view english;
    int kind = kAnyKind;
    std::string_view key;
    // Only the candidates of `kind` and those of any kind (a name's own category).
    bool onlyItsKind = false;
};

struct SuggestionLimits {
    int minimumScore = 60; // in percent, from 1
    int count = 5;
};

// A run of bytes of a text.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t size = 0;
    bool operator==(const TextSpan&) const = default;
};

struct Suggestion {
    std::uint32_t candidate = 0; // its position among the index's candidates
    int score = 0;               // 100: the same English
    int distance = 0;            // in words
    // The words of the candidate's English that are not this text's, in text order.
    std::vector<TextSpan> differing;
    bool operator==(const Suggestion&) const = default;
};

// The words of a text as the distance counts them: runs of letters and digits (an apostrophe
// inside one kept), each other mark on its own; spaces separate them.
std::vector<TextSpan> comparedWords(std::string_view text,
                                    TextEncoding encoding = TextEncoding::Cp1252);

// The similarity of two English texts in percent: 100 × (1 − d / n), d the edit distance in
// words (letter case aside) and n the number of words of the longer, rounded down; 100 only for
// the same bytes (99 for a difference of spaces or letter case alone). Two empty texts: 0.
int similarityScore(std::string_view english, std::string_view other,
                    TextEncoding encoding = TextEncoding::Cp1252);

// The words of `other` that differ from those of `english` in an alignment of least distance.
std::vector<TextSpan> differingWords(std::string_view english, std::string_view other,
                                     TextEncoding encoding = TextEncoding::Cp1252);

class SuggestionIndex {
  public:
    SuggestionIndex() = default;
    explicit SuggestionIndex(std::vector<SuggestionCandidate> candidates,
                             TextEncoding encoding = TextEncoding::Cp1252);

    std::size_t size() const { return candidates_.size(); }
    const SuggestionCandidate& candidate(std::uint32_t position) const {
        return candidates_[position];
    }

    // The best `limits.count` candidates scoring at least `limits.minimumScore`, best first: a
    // candidate of the query's kind and key within one word comes first (a text's earlier
    // English), then by score, then those of the query's kind, then by source, then in the
    // order given. A second candidate with the same English and French as a better one is left
    // out.
    std::vector<Suggestion> suggest(const SuggestionQuery& query,
                                    const SuggestionLimits& limits = {}) const;
    // The same answer, from every candidate: what the index must give.
    std::vector<Suggestion> suggestByScan(const SuggestionQuery& query,
                                          const SuggestionLimits& limits = {}) const;

  private:
    struct Scored {
        std::uint32_t candidate;
        int score;
        int distance;
    };
    // Appends the ids of the text's words to `ids`, each word met first given the next id.
    void addWordsOf(std::string_view text, std::vector<std::uint32_t>& ids);
    void indexPostings();
    void indexPairs();
    std::vector<std::uint32_t> queryWordIds(std::string_view text) const;
    std::span<const std::uint32_t> wordsOfCandidate(std::uint32_t position) const;
    std::span<const std::uint32_t> sortedWordsOfCandidate(std::uint32_t position) const;
    bool accepts(const SuggestionQuery& query, std::uint32_t position) const;
    struct QueryWords {
        const SuggestionQuery* query = nullptr;
        std::vector<std::uint32_t> words;  // in text order
        std::vector<std::uint32_t> sorted; // the same, sorted
        // Each word once with the times it is there, the rarest among the candidates first.
        std::vector<std::pair<std::uint32_t, std::size_t>> rarestFirst;
    };
    // The candidates, accepted or not, of `shortest` to `longest` words that may share `needed`
    // words with the query, each once, and as many as `threshold` % of the longer's words.
    struct Sharing {
        std::vector<std::uint32_t> found;
        std::vector<std::uint32_t> shared; // by place in `found`: the words shared
        bool inPositionOrder = false;      // `found` is sorted
        // Candidates, in position order, that share two words exactly unless they are found.
        std::span<const std::uint32_t> sharingTwo;
    };
    Sharing sharingWords(const QueryWords& query, std::size_t needed, std::size_t threshold,
                         std::size_t shortest, std::size_t longest) const;
    // The same from the pairs of words, for a query without a key whose candidates are short:
    // the candidates of positions from..to sharing `threshold` % of the longer's words, in
    // position order. Nothing when the pairs cannot tell them.
    std::optional<Sharing> sharingPairs(const QueryWords& query, std::size_t needed,
                                        std::size_t threshold, std::size_t longest,
                                        std::uint32_t from, std::uint32_t to) const;
    std::span<const std::uint32_t> holdingBoth(std::uint32_t word, std::uint32_t other) const;
    // The candidates scoring `threshold` or more that can be among the best `count`, and the
    // text's earlier English found among them scoring `earlierLowest` or more.
    template <typename ScoreOf>
    std::vector<Scored> scoredFrom(const QueryWords& words, int threshold, int earlierLowest,
                                   int count, const ScoreOf& scoreOfCandidate) const;
    std::uint64_t tieRank(const SuggestionQuery& query, std::uint32_t position) const;
    // The candidate is of the query's kind and key: its English an earlier one of the text's.
    bool isEarlierEnglish(const SuggestionQuery& query, std::uint32_t position) const;
    std::vector<Suggestion> ranked(const SuggestionQuery& query,
                                   std::span<const std::uint32_t> words, std::vector<Scored> scored,
                                   const SuggestionLimits& limits) const;

    TextEncoding encoding_ = TextEncoding::Cp1252;
    std::vector<SuggestionCandidate> candidates_; // by number of words
    std::vector<std::uint32_t> words_;            // each candidate's word ids, in text order
    std::vector<std::uint32_t> sortedWords_;      // each candidate's word ids, sorted
    std::vector<std::uint32_t> wordStart_;        // candidate i: [wordStart_[i], wordStart_[i+1])
    // Each candidate's kind (plus one, from bit 48), source (from bit 32) and place in the
    // order given, read for every candidate compared: one read rather than three.
    std::vector<std::uint64_t> rankOf_;
    int kindAt(std::uint32_t position) const {
        return static_cast<int>(rankOf_[position] >> 48) - 1;
    }
    std::vector<std::uint32_t> pairOf_; // the same English and French, the same id
    // firstOfLength_[m]: the first candidate of m words or more.
    std::vector<std::uint32_t> firstOfLength_;
    // The first candidate of each run of one length and kind, then the number of candidates:
    // within a run the candidates are by source, then in the order given, as their ties are.
    std::vector<std::uint32_t> groupStart_;
    // postings_[w]: the candidates holding word w, in position order, and how many times.
    struct Posting {
        std::uint32_t position;
        std::uint32_t times;
    };
    std::vector<std::vector<Posting>> postings_;
    // The candidates of kMostWordsPaired words or fewer by each pair of distinct words they
    // hold (the smaller id in the high half of the key), in position order: a short query
    // looks for the candidates holding two of its words among those holding both, far fewer
    // than those holding one when the words are common.
    static constexpr std::size_t kMostWordsPaired = 8;
    std::vector<std::uint64_t> pairKeys_;  // sorted
    std::vector<std::uint32_t> pairStart_; // pair i: [pairStart_[i], pairStart_[i+1])
    std::vector<std::uint32_t> pairPositions_;
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const {
            return std::hash<std::string_view>{}(word);
        }
    };
    // Each word met, letter case folded, and its id.
    std::unordered_map<std::string, std::uint32_t, WordHash, std::equal_to<>> vocabulary_;
};

} // namespace tradorel
