#include "dictionary/Suggestions.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>
#include <utility>

namespace tradorel {
namespace {

// The letters of Windows-1252 beyond ASCII: the accented capitals and small letters, and the
// few the code page places among its marks (S, OE, Z and Y with their signs, f, a, o, micro).
bool isLetterOrDigit(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        return true;
    }
    if (c >= 0xC0) {
        return c != 0xD7 && c != 0xF7;
    }
    switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
        return true;
    default:
        return false;
    }
}

bool isSpace(unsigned char c) {
    return c <= ' ' || c == 0xA0;
}

bool isApostrophe(unsigned char c) {
    return c == '\'' || c == 0x92;
}

char foldedLetter(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<char>(c - 'A' + 'a');
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return static_cast<char>(c + 0x20);
    }
    switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return static_cast<char>(c);
    }
}

std::string foldedWord(std::string_view text, const TextSpan& word) {
    std::string folded(text.substr(word.begin, word.size));
    for (char& c : folded) {
        c = foldedLetter(static_cast<unsigned char>(c));
    }
    return folded;
}

// The edit distance in words of `a` and `b`, or `bound` + 1 once it is sure to exceed `bound`.
int boundedDistance(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                    int bound) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<int> previous(m + 1);
    std::vector<int> current(m + 1);
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = static_cast<int>(i);
        int smallest = current[0];
        for (std::size_t j = 1; j <= m; ++j) {
            const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({substitution, previous[j] + 1, current[j - 1] + 1});
            smallest = std::min(smallest, current[j]);
        }
        if (smallest > bound) {
            return bound + 1;
        }
        std::swap(previous, current);
    }
    return std::min(previous[m], bound + 1);
}

// The words of `b` (at `spans`) left unmatched by an alignment of least distance with `a`.
std::vector<TextSpan> unmatchedWords(std::span<const std::uint32_t> a,
                                     std::span<const std::uint32_t> b,
                                     const std::vector<TextSpan>& spans) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<int> table((n + 1) * (m + 1));
    const auto at = [&](std::size_t i, std::size_t j) -> int& { return table[i * (m + 1) + j]; };
    for (std::size_t i = 0; i <= n; ++i) {
        at(i, 0) = static_cast<int>(i);
    }
    for (std::size_t j = 0; j <= m; ++j) {
        at(0, j) = static_cast<int>(j);
    }
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            at(i, j) = std::min({at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1),
                                 at(i - 1, j) + 1, at(i, j - 1) + 1});
        }
    }
    std::vector<bool> matched(m, false);
    std::size_t i = n;
    std::size_t j = m;
    while (i > 0 && j > 0) {
        if (a[i - 1] == b[j - 1] && at(i, j) == at(i - 1, j - 1)) {
            matched[j - 1] = true;
            --i;
            --j;
        } else if (at(i, j) == at(i - 1, j - 1) + 1) {
            --i;
            --j;
        } else if (at(i, j) == at(i, j - 1) + 1) {
            --j;
        } else {
            --i;
        }
    }
    std::vector<TextSpan> differing;
    for (std::size_t k = 0; k < m; ++k) {
        if (!matched[k]) {
            differing.push_back(spans[k]);
        }
    }
    return differing;
}

// The score of a distance between texts of n and m words.
int scoreOf(int distance, std::size_t n, std::size_t m, bool sameBytes) {
    const int longer = static_cast<int>(std::max(n, m));
    if (longer == 0) {
        return 0;
    }
    const int score = 100 * (longer - distance) / longer;
    return score == 100 && !sameBytes ? 99 : score;
}

// The most words a candidate of `longer` words may differ by to score `minimum`.
int allowedDistance(std::size_t longer, int minimum) {
    return static_cast<int>(longer) * (100 - minimum) / 100;
}

// The number of words two sorted lists of word ids share, each counted as often as in both.
std::size_t sharedWords(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
    std::size_t shared = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++shared;
            ++i;
            ++j;
        } else if (a[i] < b[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return shared;
}

// Word ids of a text, each word looked up (or added) by `idOf`.
template <typename IdOf> std::vector<std::uint32_t> idsOf(std::string_view text, IdOf&& idOf) {
    std::vector<std::uint32_t> ids;
    for (const TextSpan& word : comparedWords(text)) {
        ids.push_back(idOf(foldedWord(text, word)));
    }
    return ids;
}

} // namespace

std::vector<TextSpan> comparedWords(std::string_view text) {
    std::vector<TextSpan> words;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSpace(byte(i))) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        if (!isLetterOrDigit(byte(i))) {
            words.push_back({begin, 1});
            ++i;
            continue;
        }
        while (i < text.size() &&
               (isLetterOrDigit(byte(i)) || (isApostrophe(byte(i)) && i + 1 < text.size() &&
                                             isLetterOrDigit(byte(i + 1))))) {
            ++i;
        }
        words.push_back({begin, i - begin});
    }
    return words;
}

namespace {

// Word ids of two texts against each other alone: equal folded words, equal ids.
std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> pairIds(std::string_view a,
                                                                          std::string_view b) {
    std::unordered_map<std::string, std::uint32_t> ids;
    const auto idOf = [&](std::string word) {
        return ids.try_emplace(std::move(word), static_cast<std::uint32_t>(ids.size()))
            .first->second;
    };
    std::vector<std::uint32_t> first = idsOf(a, idOf);
    std::vector<std::uint32_t> second = idsOf(b, idOf);
    return {std::move(first), std::move(second)};
}

} // namespace

int similarityScore(std::string_view english, std::string_view other) {
    const auto [a, b] = pairIds(english, other);
    const int longer = static_cast<int>(std::max(a.size(), b.size()));
    return scoreOf(boundedDistance(a, b, longer), a.size(), b.size(), english == other);
}

std::vector<TextSpan> differingWords(std::string_view english, std::string_view other) {
    const auto [a, b] = pairIds(english, other);
    return unmatchedWords(a, b, comparedWords(other));
}

SuggestionIndex::SuggestionIndex(std::vector<SuggestionCandidate> candidates) {
    std::vector<std::vector<std::uint32_t>> ids;
    std::vector<std::uint32_t> order;
    ids.reserve(candidates.size());
    for (std::uint32_t i = 0; i < candidates.size(); ++i) {
        std::vector<std::uint32_t> words = addWordsOf(candidates[i].english);
        if (!words.empty() && !candidates[i].french.empty()) {
            order.push_back(i);
        }
        ids.push_back(std::move(words));
    }
    // By number of words, so that the candidates of a range of lengths are a range of positions.
    std::ranges::stable_sort(order, {}, [&](std::uint32_t i) { return ids[i].size(); });
    postings_.resize(vocabulary_.size());
    candidates_.reserve(order.size());
    wordStart_.reserve(order.size() + 1);
    for (const std::uint32_t i : order) {
        const auto position = static_cast<std::uint32_t>(candidates_.size());
        const std::vector<std::uint32_t>& words = ids[i];
        while (firstOfLength_.size() <= words.size()) {
            firstOfLength_.push_back(position);
        }
        wordStart_.push_back(static_cast<std::uint32_t>(words_.size()));
        words_.insert(words_.end(), words.begin(), words.end());
        std::vector<std::uint32_t> sorted = words;
        std::ranges::sort(sorted);
        sortedWords_.insert(sortedWords_.end(), sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (const std::uint32_t word : sorted) {
            postings_[word].push_back(position);
        }
        candidates_.push_back(std::move(candidates[i]));
        originalOrder_.push_back(i);
    }
    wordStart_.push_back(static_cast<std::uint32_t>(words_.size()));
    firstOfLength_.push_back(static_cast<std::uint32_t>(candidates_.size()));
}

std::vector<std::uint32_t> SuggestionIndex::addWordsOf(std::string_view text) {
    return idsOf(text, [this](std::string word) {
        return vocabulary_
            .try_emplace(std::move(word), static_cast<std::uint32_t>(vocabulary_.size()))
            .first->second;
    });
}

std::vector<std::uint32_t> SuggestionIndex::queryWordIds(std::string_view text) const {
    // A word no candidate holds gets an id of its own, beyond the vocabulary's.
    auto unknown = static_cast<std::uint32_t>(vocabulary_.size());
    std::unordered_map<std::string, std::uint32_t> unknownIds;
    return idsOf(text, [&](std::string word) {
        if (const auto found = vocabulary_.find(std::string_view(word));
            found != vocabulary_.end()) {
            return found->second;
        }
        return unknownIds.try_emplace(std::move(word), unknown++).first->second;
    });
}

std::span<const std::uint32_t> SuggestionIndex::wordsOfCandidate(std::uint32_t position) const {
    return std::span(words_).subspan(wordStart_[position],
                                     wordStart_[position + 1] - wordStart_[position]);
}

std::span<const std::uint32_t>
SuggestionIndex::sortedWordsOfCandidate(std::uint32_t position) const {
    return std::span(sortedWords_)
        .subspan(wordStart_[position], wordStart_[position + 1] - wordStart_[position]);
}

bool SuggestionIndex::accepts(const SuggestionQuery& query, std::uint32_t position) const {
    const int kind = candidates_[position].kind;
    return !query.onlyItsKind || kind == kAnyKind || kind == query.kind;
}

bool SuggestionIndex::scoreCandidate(const SuggestionQuery& query,
                                     std::span<const std::uint32_t> words,
                                     std::span<const std::uint32_t> sortedWords, int minimum,
                                     std::uint32_t position, Scored& scored) const {
    const std::span<const std::uint32_t> other = wordsOfCandidate(position);
    const std::size_t longer = std::max(words.size(), other.size());
    const int allowed = allowedDistance(longer, minimum);
    // d >= longer - shared: too few shared words cannot reach the score.
    if (static_cast<int>(longer - sharedWords(sortedWords, sortedWordsOfCandidate(position))) >
        allowed) {
        return false;
    }
    const int distance = boundedDistance(words, other, allowed);
    if (distance > allowed) {
        return false;
    }
    const int score = scoreOf(distance, words.size(), other.size(),
                              candidates_[position].english == query.english);
    if (score < minimum) {
        return false;
    }
    scored = {position, score, distance};
    return true;
}

std::vector<Suggestion> SuggestionIndex::suggest(const SuggestionQuery& query,
                                                 const SuggestionLimits& limits) const {
    const int minimum = std::clamp(limits.minimumScore, 1, 100);
    const std::vector<std::uint32_t> words = queryWordIds(query.english);
    const std::size_t n = words.size();
    if (n == 0 || candidates_.empty()) {
        return {};
    }
    std::vector<std::uint32_t> sorted = words;
    std::ranges::sort(sorted);

    // The lengths that can reach the score: n·t/100 <= m <= 100·n/t.
    const std::size_t shortest = (n * static_cast<std::size_t>(minimum) + 99) / 100;
    const std::size_t longest = n * 100 / static_cast<std::size_t>(minimum);
    const std::size_t lengths = firstOfLength_.size() - 1;
    const std::uint32_t from = firstOfLength_[std::min(shortest, lengths)];
    const std::uint32_t to = firstOfLength_[std::min(longest + 1, lengths)];

    // Each candidate shares at least `needed` words with the query; so it holds one of the
    // rarest words, taken until the others together count fewer than `needed`.
    std::vector<std::pair<std::uint32_t, std::size_t>> distinct; // word, times in the query
    for (const std::uint32_t word : sorted) {
        if (!distinct.empty() && distinct.back().first == word) {
            ++distinct.back().second;
        } else {
            distinct.emplace_back(word, 1);
        }
    }
    const auto postingSize = [&](std::uint32_t word) {
        return word < postings_.size() ? postings_[word].size() : 0;
    };
    std::ranges::sort(distinct, {}, [&](const auto& each) { return postingSize(each.first); });
    const std::size_t needed = shortest;
    std::size_t remaining = n;
    std::vector<std::uint32_t> found;
    for (const auto& [word, times] : distinct) {
        if (remaining < needed) {
            break;
        }
        remaining -= times;
        if (word >= postings_.size()) {
            continue;
        }
        const std::vector<std::uint32_t>& posting = postings_[word];
        const auto begin = std::ranges::lower_bound(posting, from);
        const auto end = std::lower_bound(begin, posting.end(), to);
        found.insert(found.end(), begin, end);
    }
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());

    std::vector<Scored> scored;
    for (const std::uint32_t position : found) {
        Scored each{};
        if (accepts(query, position) &&
            scoreCandidate(query, words, sorted, minimum, position, each)) {
            scored.push_back(each);
        }
    }
    return ranked(query, std::move(scored), limits);
}

std::vector<Suggestion> SuggestionIndex::suggestByScan(const SuggestionQuery& query,
                                                       const SuggestionLimits& limits) const {
    const int minimum = std::clamp(limits.minimumScore, 1, 100);
    const std::vector<std::uint32_t> words = queryWordIds(query.english);
    std::vector<Scored> scored;
    for (std::uint32_t position = 0; position < candidates_.size(); ++position) {
        if (!accepts(query, position)) {
            continue;
        }
        const std::span<const std::uint32_t> other = wordsOfCandidate(position);
        const std::size_t longer = std::max(words.size(), other.size());
        const int distance = boundedDistance(words, other, static_cast<int>(longer));
        const int score = scoreOf(distance, words.size(), other.size(),
                                  candidates_[position].english == query.english);
        if (score >= minimum) {
            scored.push_back({position, score, distance});
        }
    }
    return ranked(query, std::move(scored), limits);
}

std::vector<Suggestion> SuggestionIndex::ranked(const SuggestionQuery& query,
                                                std::vector<Scored> scored,
                                                const SuggestionLimits& limits) const {
    const auto rank = [&](const Scored& each) {
        const SuggestionCandidate& candidate = candidates_[each.candidate];
        const bool ofItsKind = candidate.kind == query.kind;
        const bool earlierEnglish =
            !query.key.empty() && ofItsKind && candidate.key == query.key && each.distance <= 1;
        return std::tuple(!earlierEnglish, -each.score, !ofItsKind, candidate.source,
                          originalOrder_[each.candidate]);
    };
    std::ranges::sort(scored, {}, rank);
    const std::vector<std::uint32_t> words = queryWordIds(query.english);
    std::vector<Suggestion> suggestions;
    std::set<std::pair<std::string_view, std::string_view>> given;
    for (const Scored& each : scored) {
        if (static_cast<int>(suggestions.size()) >= limits.count) {
            break;
        }
        const SuggestionCandidate& candidate = candidates_[each.candidate];
        if (!given.emplace(candidate.english, candidate.french).second) {
            continue;
        }
        suggestions.push_back(
            {each.candidate, each.score, each.distance,
             unmatchedWords(words, wordsOfCandidate(each.candidate), comparedWords(candidate.english))});
    }
    return suggestions;
}

} // namespace tradorel
