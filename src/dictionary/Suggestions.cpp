#include "dictionary/Suggestions.h"

#include "format/Cp1252.h"
#include "format/Cp1252Letters.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace tradorel {
namespace {

// What the words compared are made of: every letter of Windows-1252 (ƒ ª µ º too) and the digits.
bool isLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || isCp1252Letter(c);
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
    case 0x8A:
        return static_cast<char>(0x9A);
    case 0x8C:
        return static_cast<char>(0x9C);
    case 0x8E:
        return static_cast<char>(0x9E);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return static_cast<char>(c);
    }
}

// One character of a text: its size in bytes and the Windows-1252 byte it is classed as. In
// UTF-8, a character the code page lacks is classed as a letter, and a byte that starts no
// character as a mark of its own.
struct Character {
    std::size_t size = 1;
    unsigned char code = 0;
};

constexpr unsigned char kOtherLetter = 'a';
constexpr unsigned char kStrayByte = '?';

Character characterAt(std::string_view text, std::size_t at, TextEncoding encoding) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (encoding == TextEncoding::Cp1252 || lead < 0x80) {
        return {1, lead};
    }
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string_view character = text.substr(at, size);
    if (size == 1 || character.size() < size || !isValidUtf8(character)) {
        return {1, kStrayByte};
    }
    const std::optional<std::string> code = utf8ToCp1252(character);
    return {size, code ? static_cast<unsigned char>(code->front()) : kOtherLetter};
}

std::string foldedWord(std::string_view text, const TextSpan& word, TextEncoding encoding) {
    std::string folded(text.substr(word.begin, word.size));
    if (encoding == TextEncoding::Cp1252) {
        for (char& c : folded) {
            c = foldedLetter(static_cast<unsigned char>(c));
        }
        return folded;
    }
    std::string out;
    for (std::size_t at = 0; at < folded.size();) {
        const Character c = characterAt(folded, at, encoding);
        const auto lower = static_cast<unsigned char>(foldedLetter(c.code));
        out += lower == c.code ? folded.substr(at, c.size)
                               : cp1252ToUtf8(std::string(1, static_cast<char>(lower)));
        at += c.size;
    }
    return out;
}

// The edit distance in words of `a` and `b`, every cell of the table computed.
int plainDistance(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
    std::vector<int> previous(b.size() + 1);
    std::vector<int> current(b.size() + 1);
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            current[j] = std::min({previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1),
                                   previous[j] + 1, current[j - 1] + 1});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// The words two texts begin with and end with alike: a least alignment matches them, so the
// distance is that of what lies between.
struct CommonEnds {
    std::size_t front = 0;
    std::size_t back = 0;
};
CommonEnds commonEnds(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
    CommonEnds ends;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (ends.front < shorter && a[ends.front] == b[ends.front]) {
        ++ends.front;
    }
    while (ends.back < shorter - ends.front &&
           a[a.size() - 1 - ends.back] == b[b.size() - 1 - ends.back]) {
        ++ends.back;
    }
    return ends;
}

// A text's words ready to be compared with many others (the bit-vector algorithm of Myers, in
// Hyyro's form for a whole distance, in blocks of 64 words): bit i of a word's mask is set when
// word i of the text is that word. A carry only ever moves to higher bits, so the bits beyond
// the text's last word in its last block change nothing of the rows above them.
class WordPattern {
  public:
    // `sorted`: the same words, sorted.
    WordPattern(std::span<const std::uint32_t> words, std::span<const std::uint32_t> sorted)
        : length_(words.size()), blocks_((words.size() + 63) / 64) {
        distinct_.assign(sorted.begin(), sorted.end());
        distinct_.erase(std::unique(distinct_.begin(), distinct_.end()), distinct_.end());
        masks_.assign(distinct_.size() * blocks_, 0);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto at = static_cast<std::size_t>(std::ranges::lower_bound(distinct_, words[i]) -
                                                     distinct_.begin());
            masks_[at * blocks_ + i / 64] |= std::uint64_t{1} << (i % 64);
        }
        vertical_.resize(blocks_);
    }

    // The edit distance in words of the text and `other`, or `bound` + 1 once it is sure to
    // exceed `bound`.
    int distance(std::span<const std::uint32_t> other, int bound) const {
        const int beyond = bound + 1;
        const auto longer = static_cast<std::ptrdiff_t>(std::max(length_, other.size()));
        const auto shorter = static_cast<std::ptrdiff_t>(std::min(length_, other.size()));
        if (longer - shorter > bound) {
            return beyond;
        }
        if (length_ == 0) {
            return static_cast<int>(other.size());
        }
        for (Vertical& each : vertical_) {
            each = {~std::uint64_t{0}, 0};
        }
        const std::uint64_t lastBit = std::uint64_t{1} << ((length_ - 1) % 64);
        auto score = static_cast<std::ptrdiff_t>(length_);
        const auto columns = static_cast<std::ptrdiff_t>(other.size());
        for (std::ptrdiff_t j = 0; j < columns; ++j) {
            const std::uint64_t* masks = masksOf(other[static_cast<std::size_t>(j)]);
            int carry = 1; // the top row grows by one a column
            for (std::size_t block = 0; block < blocks_; ++block) {
                const std::uint64_t high = block + 1 == blocks_ ? lastBit : std::uint64_t{1} << 63;
                carry = advance(vertical_[block], masks == nullptr ? 0 : masks[block], carry, high);
            }
            score += carry;
            // The last row falls by one a column at most.
            if (score - (columns - 1 - j) > bound) {
                return beyond;
            }
        }
        return static_cast<int>(std::min<std::ptrdiff_t>(score, beyond));
    }

  private:
    struct Vertical {
        std::uint64_t plus;
        std::uint64_t minus;
    };

    const std::uint64_t* masksOf(std::uint32_t word) const {
        const auto found = std::ranges::lower_bound(distinct_, word);
        if (found == distinct_.end() || *found != word) {
            return nullptr;
        }
        return &masks_[static_cast<std::size_t>(found - distinct_.begin()) * blocks_];
    }

    // One column of one block, given the change along its top edge (`carry`: -1, 0, +1);
    // gives the change along its bottom edge, read at bit `high`.
    static int advance(Vertical& v, std::uint64_t eq, int carry, std::uint64_t high) {
        const std::uint64_t xv = eq | v.minus;
        if (carry < 0) {
            eq |= 1;
        }
        const std::uint64_t xh = (((eq & v.plus) + v.plus) ^ v.plus) | eq;
        std::uint64_t ph = v.minus | ~(xh | v.plus);
        std::uint64_t mh = v.plus & xh;
        const int out = (ph & high) != 0 ? 1 : (mh & high) != 0 ? -1 : 0;
        ph <<= 1;
        mh <<= 1;
        if (carry < 0) {
            mh |= 1;
        } else if (carry > 0) {
            ph |= 1;
        }
        v.plus = mh | ~(xv | ph);
        v.minus = ph & xv;
        return out;
    }

    std::size_t length_;
    std::size_t blocks_;
    std::vector<std::uint32_t> distinct_;
    std::vector<std::uint64_t> masks_; // distinct word i, block b: masks_[i * blocks_ + b]
    mutable std::vector<Vertical> vertical_;
};

// The words of `b` (at `spans`) left unmatched by an alignment of least distance with `a`.
std::vector<TextSpan> unmatchedWords(std::span<const std::uint32_t> a,
                                     std::span<const std::uint32_t> b,
                                     const std::vector<TextSpan>& spans) {
    const CommonEnds ends = commonEnds(a, b);
    const std::span<const std::uint32_t> middleA =
        a.subspan(ends.front, a.size() - ends.front - ends.back);
    const std::span<const std::uint32_t> middleB =
        b.subspan(ends.front, b.size() - ends.front - ends.back);
    const std::size_t n = middleA.size();
    const std::size_t m = middleB.size();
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
            at(i, j) = std::min({at(i - 1, j - 1) + (middleA[i - 1] == middleB[j - 1] ? 0 : 1),
                                 at(i - 1, j) + 1, at(i, j - 1) + 1});
        }
    }
    std::vector<bool> matched(m, false);
    std::size_t i = n;
    std::size_t j = m;
    while (i > 0 && j > 0) {
        if (middleA[i - 1] == middleB[j - 1] && at(i, j) == at(i - 1, j - 1)) {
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
            differing.push_back(spans[ends.front + k]);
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
template <typename T> std::size_t sharedWords(std::span<const T> a, std::span<const T> b) {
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

// The places of candidates in a list, by position: an open-addressing table sized for the
// most candidates it may be given, so a lookup costs what it visits, not the whole index.
class PlaceTable {
  public:
    explicit PlaceTable(std::size_t most) {
        std::size_t size = 16;
        while (size < most * 2) {
            size *= 2;
        }
        mask_ = size - 1;
        slots_.assign(size, Slot{});
    }
    // The place of `position`, given `place` if it has none yet; and whether it was new.
    std::pair<std::uint32_t, bool> emplace(std::uint32_t position, std::uint32_t place) {
        for (std::size_t at = slotOf(position);; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.position == kEmpty) {
                slot = {position, place};
                return {place, true};
            }
            if (slot.position == position) {
                return {slot.place, false};
            }
        }
    }
    std::optional<std::uint32_t> find(std::uint32_t position) const {
        for (std::size_t at = slotOf(position);; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.position == position) {
                return slot.place;
            }
            if (slot.position == kEmpty) {
                return std::nullopt;
            }
        }
    }

  private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        std::uint32_t position = kEmpty;
        std::uint32_t place = 0;
    };
    std::size_t slotOf(std::uint32_t position) const {
        return static_cast<std::size_t>(position * 0x9E3779B1u) & mask_;
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Word ids of a text, each word looked up (or added) by `idOf`.
template <typename IdOf>
std::vector<std::uint32_t> idsOf(std::string_view text, TextEncoding encoding, IdOf&& idOf) {
    std::vector<std::uint32_t> ids;
    for (const TextSpan& word : comparedWords(text, encoding)) {
        ids.push_back(idOf(foldedWord(text, word, encoding)));
    }
    return ids;
}

// Whether the candidates a search with `threshold` reads (of n·t/100 to 100·n/t words, sharing
// n·t/100 words with a query of `n` words) hold every one an edit apart from the query: those of
// n - 1 to n + 1 words sharing n - 1 words. A query without a key has no earlier English.
bool reachesEarlierEnglish(const SuggestionQuery& query, std::size_t n, int threshold) {
    if (query.key.empty()) {
        return true;
    }
    const auto t = static_cast<std::size_t>(threshold);
    return n >= 2 && (n * t + 99) / 100 <= n - 1 && n * 100 / t >= n + 1;
}

} // namespace

std::vector<TextSpan> comparedWords(std::string_view text, TextEncoding encoding) {
    std::vector<TextSpan> words;
    const auto at = [&](std::size_t i) { return characterAt(text, i, encoding); };
    std::size_t i = 0;
    while (i < text.size()) {
        const Character first = at(i);
        const std::size_t begin = i;
        i += first.size;
        if (isSpace(first.code)) {
            continue;
        }
        if (!isLetterOrDigit(first.code)) {
            words.push_back({begin, first.size});
            continue;
        }
        while (i < text.size()) {
            const Character next = at(i);
            if (!isLetterOrDigit(next.code) &&
                !(isApostrophe(next.code) && i + next.size < text.size() &&
                  isLetterOrDigit(at(i + next.size).code))) {
                break;
            }
            i += next.size;
        }
        words.push_back({begin, i - begin});
    }
    return words;
}

namespace {

// Word ids of two texts against each other alone: equal folded words, equal ids.
std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>
pairIds(std::string_view a, std::string_view b, TextEncoding encoding) {
    std::unordered_map<std::string, std::uint32_t> ids;
    const auto idOf = [&](std::string word) {
        return ids.try_emplace(std::move(word), static_cast<std::uint32_t>(ids.size()))
            .first->second;
    };
    std::vector<std::uint32_t> first = idsOf(a, encoding, idOf);
    std::vector<std::uint32_t> second = idsOf(b, encoding, idOf);
    return {std::move(first), std::move(second)};
}

} // namespace

int similarityScore(std::string_view english, std::string_view other, TextEncoding encoding) {
    const auto [a, b] = pairIds(english, other, encoding);
    return scoreOf(plainDistance(a, b), a.size(), b.size(), english == other);
}

std::vector<TextSpan> differingWords(std::string_view english, std::string_view other,
                                     TextEncoding encoding) {
    const auto [a, b] = pairIds(english, other, encoding);
    return unmatchedWords(a, b, comparedWords(other, encoding));
}

SuggestionIndex::SuggestionIndex(std::vector<SuggestionCandidate> candidates, TextEncoding encoding)
    : encoding_(encoding) {
    // Every candidate's word ids end to end: candidate i's from idStart[i].
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> idStart;
    std::vector<std::uint32_t> order;
    idStart.reserve(candidates.size() + 1);
    for (std::uint32_t i = 0; i < candidates.size(); ++i) {
        idStart.push_back(static_cast<std::uint32_t>(ids.size()));
        addWordsOf(candidates[i].english, ids);
        if (ids.size() > idStart.back() && !candidates[i].french.empty()) {
            order.push_back(i);
        }
    }
    idStart.push_back(static_cast<std::uint32_t>(ids.size()));
    const auto lengthOf = [&](std::uint32_t i) { return idStart[i + 1] - idStart[i]; };
    // By number of words, so that the candidates of a range of lengths are a range of positions;
    // those of one length by kind, then by source, then in the order given: the order of their
    // ties within a kind (see groupStart_).
    std::ranges::stable_sort(order, {}, [&](std::uint32_t i) {
        return std::tuple(lengthOf(i), candidates[i].kind, candidates[i].source);
    });
    candidates_.reserve(order.size());
    wordStart_.reserve(order.size() + 1);
    words_.reserve(ids.size());
    sortedWords_.reserve(ids.size());
    for (const std::uint32_t i : order) {
        const auto position = static_cast<std::uint32_t>(candidates_.size());
        while (firstOfLength_.size() <= lengthOf(i)) {
            firstOfLength_.push_back(position);
        }
        wordStart_.push_back(static_cast<std::uint32_t>(words_.size()));
        const auto first = ids.begin() + idStart[i];
        const auto last = ids.begin() + idStart[i + 1];
        words_.insert(words_.end(), first, last);
        sortedWords_.insert(sortedWords_.end(), first, last);
        std::sort(sortedWords_.end() - (last - first), sortedWords_.end());
        rankOf_.push_back(std::uint64_t{static_cast<std::uint16_t>(candidates[i].kind + 1)} << 48 |
                          std::uint64_t{static_cast<std::uint8_t>(candidates[i].source)} << 32 | i);
        candidates_.push_back(std::move(candidates[i]));
    }
    wordStart_.push_back(static_cast<std::uint32_t>(words_.size()));
    firstOfLength_.push_back(static_cast<std::uint32_t>(candidates_.size()));
    for (std::uint32_t position = 0; position < candidates_.size(); ++position) {
        if (position == 0 ||
            wordsOfCandidate(position).size() != wordsOfCandidate(position - 1).size() ||
            kindAt(position) != kindAt(position - 1)) {
            groupStart_.push_back(position);
        }
    }
    groupStart_.push_back(static_cast<std::uint32_t>(candidates_.size()));
    indexPostings();
    indexPairs();
    // Candidates with the same English and French are one answer.
    struct BothHash {
        std::size_t operator()(const std::pair<std::string_view, std::string_view>& both) const {
            const std::hash<std::string_view> hash;
            return hash(both.first) * 31 + hash(both.second);
        }
    };
    std::unordered_map<std::pair<std::string_view, std::string_view>, std::uint32_t, BothHash>
        pairs;
    pairs.reserve(candidates_.size());
    pairOf_.reserve(candidates_.size());
    for (const SuggestionCandidate& each : candidates_) {
        pairOf_.push_back(pairs
                              .try_emplace(std::pair<std::string_view, std::string_view>(
                                               each.english, each.french),
                                           static_cast<std::uint32_t>(pairs.size()))
                              .first->second);
    }
}

void SuggestionIndex::indexPostings() {
    // Counted first, so that each word's list is made at its size.
    std::vector<std::uint32_t> counts(vocabulary_.size(), 0);
    const auto eachWord = [&](std::uint32_t position, const auto& visit) {
        const std::span<const std::uint32_t> sorted = sortedWordsOfCandidate(position);
        for (auto at = sorted.begin(); at != sorted.end();) {
            const auto next =
                std::find_if(at, sorted.end(), [&](std::uint32_t w) { return w != *at; });
            visit(*at, static_cast<std::uint32_t>(next - at));
            at = next;
        }
    };
    const auto size = static_cast<std::uint32_t>(candidates_.size());
    for (std::uint32_t position = 0; position < size; ++position) {
        eachWord(position, [&](std::uint32_t word, std::uint32_t) { ++counts[word]; });
    }
    postings_.resize(vocabulary_.size());
    for (std::size_t word = 0; word < counts.size(); ++word) {
        postings_[word].reserve(counts[word]);
    }
    for (std::uint32_t position = 0; position < size; ++position) {
        eachWord(position, [&](std::uint32_t word, std::uint32_t times) {
            postings_[word].push_back({position, times});
        });
    }
}

void SuggestionIndex::indexPairs() {
    const std::size_t lengths = firstOfLength_.size() - 1;
    const std::uint32_t end = firstOfLength_[std::min(kMostWordsPaired + 1, lengths)];
    // Each candidate's distinct words; the pairs by their smaller word first (counted, then
    // placed: in position order), then each smaller word's pairs by the larger one.
    const auto distinctWords = [&](std::uint32_t position, std::vector<std::uint32_t>& words) {
        const std::span<const std::uint32_t> sorted = sortedWordsOfCandidate(position);
        words.assign(sorted.begin(), sorted.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
    };
    std::vector<std::uint32_t> words;
    std::vector<std::uint32_t> firstOf(postings_.size() + 1, 0);
    for (std::uint32_t position = 0; position < end; ++position) {
        distinctWords(position, words);
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            firstOf[words[i] + 1] += static_cast<std::uint32_t>(words.size() - 1 - i);
        }
    }
    std::partial_sum(firstOf.begin(), firstOf.end(), firstOf.begin());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> larger(firstOf.back());
    {
        std::vector<std::uint32_t> next(firstOf.begin(), firstOf.end() - 1);
        for (std::uint32_t position = 0; position < end; ++position) {
            distinctWords(position, words);
            for (std::size_t i = 0; i < words.size(); ++i) {
                for (std::size_t j = i + 1; j < words.size(); ++j) {
                    larger[next[words[i]]++] = {words[j], position};
                }
            }
        }
    }
    pairPositions_.reserve(larger.size());
    for (std::uint32_t word = 0; word + 1 < firstOf.size(); ++word) {
        const auto begin = larger.begin() + firstOf[word];
        const auto stop = larger.begin() + firstOf[word + 1];
        std::sort(begin, stop);
        for (auto at = begin; at != stop; ++at) {
            const std::uint64_t key = std::uint64_t{word} << 32 | at->first;
            if (pairKeys_.empty() || pairKeys_.back() != key) {
                pairKeys_.push_back(key);
                pairStart_.push_back(static_cast<std::uint32_t>(pairPositions_.size()));
            }
            pairPositions_.push_back(at->second);
        }
    }
    pairStart_.push_back(static_cast<std::uint32_t>(pairPositions_.size()));
}

std::span<const std::uint32_t> SuggestionIndex::holdingBoth(std::uint32_t word,
                                                            std::uint32_t other) const {
    const std::uint64_t key = std::uint64_t{std::min(word, other)} << 32 | std::max(word, other);
    const auto found = std::ranges::lower_bound(pairKeys_, key);
    if (found == pairKeys_.end() || *found != key) {
        return {};
    }
    const auto at = static_cast<std::size_t>(found - pairKeys_.begin());
    return std::span(pairPositions_).subspan(pairStart_[at], pairStart_[at + 1] - pairStart_[at]);
}

void SuggestionIndex::addWordsOf(std::string_view text, std::vector<std::uint32_t>& ids) {
    for (const TextSpan& word : comparedWords(text, encoding_)) {
        ids.push_back(vocabulary_
                          .try_emplace(foldedWord(text, word, encoding_),
                                       static_cast<std::uint32_t>(vocabulary_.size()))
                          .first->second);
    }
}

std::vector<std::uint32_t> SuggestionIndex::queryWordIds(std::string_view text) const {
    // A word no candidate holds gets an id of its own, beyond the vocabulary's.
    auto unknown = static_cast<std::uint32_t>(vocabulary_.size());
    std::unordered_map<std::string, std::uint32_t> unknownIds;
    return idsOf(text, encoding_, [&](std::string word) {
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
    const int kind = kindAt(position);
    return !query.onlyItsKind || kind == kAnyKind || kind == query.kind;
}

bool SuggestionIndex::isEarlierEnglish(const SuggestionQuery& query, std::uint32_t position) const {
    const SuggestionCandidate& candidate = candidates_[position];
    return !query.key.empty() && candidate.kind == query.kind && candidate.key == query.key;
}

SuggestionIndex::Sharing SuggestionIndex::sharingWords(const QueryWords& query, std::size_t needed,
                                                       std::size_t threshold, std::size_t shortest,
                                                       std::size_t longest) const {
    const std::size_t lengths = firstOfLength_.size() - 1;
    Sharing sharing;
    const std::uint32_t from = firstOfLength_[std::min(shortest, lengths)];
    const std::uint32_t to = firstOfLength_[std::min(longest + 1, lengths)];
    if (from >= to) {
        return sharing;
    }
    if (std::optional<Sharing> paired = sharingPairs(query, needed, threshold, longest, from, to)) {
        return std::move(*paired);
    }
    const auto window = [&](std::uint32_t word, std::uint32_t before) {
        const std::vector<Posting>& posting = postings_[word];
        const auto end = std::ranges::lower_bound(posting, before, {}, &Posting::position);
        // A span, not a subrange: clang 14 cannot read libstdc++ 12's subrange.
        return std::span<const Posting>(
            std::lower_bound(posting.begin(), end, from,
                             [](const Posting& p, std::uint32_t at) { return p.position < at; }),
            end);
    };
    // A candidate sharing `needed` words holds one of the rarest words, taken until the others
    // together count fewer than `needed`. Only the postings visited cost: each candidate found
    // is kept with its place in `found`, not in a table as large as the lengths asked. One of
    // m words longer than the query must share `threshold` % of its m: a word followed by r
    // words or fewer (itself among them) is looked for in candidates of 100·r/threshold words
    // at most.
    const auto lookedFor = [&](std::uint32_t word, std::size_t left) {
        const std::size_t most = std::min(longest, left * 100 / threshold);
        return word < postings_.size() ? window(word, firstOfLength_[std::min(most + 1, lengths)])
                                       : std::span<const Posting>();
    };
    std::size_t most = 0;
    std::size_t left = query.words.size();
    for (const auto& [word, times] : query.rarestFirst) {
        if (left < needed) {
            break;
        }
        most += lookedFor(word, left).size();
        left -= times;
    }
    PlaceTable placeOf(most);
    std::size_t remaining = query.words.size();
    for (const auto& [word, times] : query.rarestFirst) {
        if (remaining < needed) {
            break;
        }
        const std::span<const Posting> postings = lookedFor(word, remaining);
        remaining -= times;
        for (const Posting& each : postings) {
            if (placeOf.emplace(each.position, static_cast<std::uint32_t>(sharing.found.size()))
                    .second) {
                sharing.found.push_back(each.position);
            }
        }
    }
    // The words each of them shares, each counted as often as in both: from the postings of
    // every word of the query when they are fewer than what comparing each candidate's words
    // with the query's costs (long texts), else by that comparison (short ones, common words).
    sharing.shared.assign(sharing.found.size(), 0);
    std::size_t postings = 0;
    for (const auto& [word, times] : query.rarestFirst) {
        postings += word < postings_.size() ? window(word, to).size() : 0;
    }
    if (postings > sharing.found.size() * 2 * query.words.size()) {
        for (std::size_t place = 0; place < sharing.found.size(); ++place) {
            sharing.shared[place] = static_cast<std::uint32_t>(
                sharedWords(std::span<const std::uint32_t>(query.sorted),
                            sortedWordsOfCandidate(sharing.found[place])));
        }
        return sharing;
    }
    for (const auto& [word, times] : query.rarestFirst) {
        if (word >= postings_.size()) {
            continue;
        }
        for (const Posting& each : window(word, to)) {
            if (const std::optional<std::uint32_t> place = placeOf.find(each.position)) {
                sharing.shared[*place] += std::min(static_cast<std::uint32_t>(times), each.times);
            }
        }
    }
    return sharing;
}

std::optional<SuggestionIndex::Sharing>
SuggestionIndex::sharingPairs(const QueryWords& query, std::size_t needed, std::size_t threshold,
                              std::size_t longest, std::uint32_t from, std::uint32_t to) const {
    // A candidate found that shares fewer than `needed` words stays below the threshold; only
    // an earlier English of a text (a query with a key) may be asked for below it.
    if (!query.query->key.empty() || longest > kMostWordsPaired) {
        return std::nullopt;
    }
    // The words a candidate may hold, rarest first; a word no candidate holds is missed by all.
    std::vector<std::uint32_t> held;
    std::size_t unheld = 0;
    for (const auto& [word, times] : query.rarestFirst) {
        if (times != 1) {
            return std::nullopt;
        }
        if (word < postings_.size() && !postings_[word].empty()) {
            held.push_back(word);
        } else {
            ++unheld;
        }
    }
    Sharing sharing;
    const std::size_t n = query.words.size();
    if (n < needed + unheld) {
        return sharing;
    }
    // One sharing `needed` words lacks `missed` of the held ones at most: it holds two of any
    // `missed` + 2 of them.
    const std::size_t missed = n - needed - unheld;
    if (missed + 2 > held.size()) {
        return std::nullopt;
    }
    const std::size_t chosen = missed + 2;
    // The words of the query beyond the chosen ones that a candidate may hold besides.
    const std::size_t others = held.size() - chosen;
    held.resize(chosen);
    // Of three words, the candidates holding the two commonest but not the rarest share two
    // words exactly: they are left in their list, to be read only as far as they are taken.
    const bool twoCommonestLeft = chosen == 3 && others == 0;
    std::vector<std::span<const std::uint32_t>> lists;
    for (std::size_t i = 0; i < held.size(); ++i) {
        for (std::size_t j = i + 1; j < held.size(); ++j) {
            const std::span<const std::uint32_t> both = holdingBoth(held[i], held[j]);
            const auto first = std::lower_bound(both.begin(), both.end(), from);
            const auto last = std::lower_bound(first, both.end(), to);
            if (twoCommonestLeft && i == 1) {
                sharing.sharingTwo = std::span<const std::uint32_t>(first, last);
            } else if (first != last) {
                lists.emplace_back(first, last);
            }
        }
    }
    // The lists merged in position order, each candidate with the number of lists it is in:
    // one holding k of the chosen words is in k·(k − 1)/2 of them.
    const auto chosenHeld = [](std::size_t inLists) {
        std::size_t k = 2;
        while (k * (k - 1) / 2 < inLists) {
            ++k;
        }
        return k;
    };
    const std::size_t lengths = firstOfLength_.size() - 1;
    std::size_t length = 0;
    while (true) {
        std::uint32_t position = to;
        for (const std::span<const std::uint32_t>& list : lists) {
            if (!list.empty()) {
                position = std::min(position, list.front());
            }
        }
        if (position == to) {
            break;
        }
        std::size_t inLists = 0;
        for (std::span<const std::uint32_t>& list : lists) {
            if (!list.empty() && list.front() == position) {
                list = list.subspan(1);
                ++inLists;
            }
        }
        while (length < lengths && firstOfLength_[length + 1] <= position) {
            ++length;
        }
        // Only those that can reach the threshold are kept, the words shared counted when the
        // chosen words alone do not tell them.
        const std::size_t longer = std::max(n, length);
        std::size_t shared = chosenHeld(inLists);
        if (100 * (shared + others) / longer < threshold) {
            continue;
        }
        if (others > 0) {
            shared = sharedWords(std::span<const std::uint32_t>(query.sorted),
                                 sortedWordsOfCandidate(position));
        }
        if (100 * shared / longer >= threshold) {
            sharing.found.push_back(position);
            sharing.shared.push_back(static_cast<std::uint32_t>(shared));
        }
    }
    sharing.inPositionOrder = true;
    return sharing;
}

std::vector<Suggestion> SuggestionIndex::suggest(const SuggestionQuery& query,
                                                 const SuggestionLimits& limits) const {
    const int minimum = std::clamp(limits.minimumScore, 1, 100);
    QueryWords words;
    words.query = &query;
    words.words = queryWordIds(query.english);
    const std::size_t n = words.words.size();
    if (n == 0 || candidates_.empty()) {
        return {};
    }
    words.sorted = words.words;
    std::ranges::sort(words.sorted);
    for (const std::uint32_t word : words.sorted) {
        if (!words.rarestFirst.empty() && words.rarestFirst.back().first == word) {
            ++words.rarestFirst.back().second;
        } else {
            words.rarestFirst.emplace_back(word, 1);
        }
    }
    std::ranges::sort(words.rarestFirst, {}, [&](const auto& each) {
        return each.first < postings_.size() ? postings_[each.first].size() : 0;
    });
    const WordPattern pattern(words.words, words.sorted);
    const auto scoreOfCandidate = [&](std::uint32_t position, int lowest) -> std::optional<Scored> {
        const std::span<const std::uint32_t> other = wordsOfCandidate(position);
        const int distance =
            pattern.distance(other, allowedDistance(std::max(n, other.size()), lowest));
        // The bytes matter only between the same words (a score of 100 or 99).
        const int score = scoreOf(distance, n, other.size(),
                                  distance == 0 && candidates_[position].english == query.english);
        if (score < lowest) {
            return std::nullopt;
        }
        return Scored{position, score, distance};
    };

    // A few answers are mostly found far above the minimum, and a higher threshold visits far
    // fewer postings (those of the rarest words alone): asked first, the search is made again
    // lower only when fewer than `count` answers reach it. An earlier English one word apart
    // ranks first whatever its score: a threshold is tried only if it keeps those found.
    for (const int higher : {75}) {
        if (higher <= minimum || !reachesEarlierEnglish(query, n, higher)) {
            continue;
        }
        std::vector<Scored> scored =
            scoredFrom(words, higher, minimum, limits.count, scoreOfCandidate);
        std::unordered_set<std::uint32_t> reaching;
        for (const Scored& each : scored) {
            if (each.score >= higher) {
                reaching.insert(pairOf_[each.candidate]);
            }
        }
        if (static_cast<int>(reaching.size()) >= limits.count) {
            return ranked(query, words.words, std::move(scored), limits);
        }
    }
    std::vector<Scored> scored =
        scoredFrom(words, minimum, minimum, limits.count, scoreOfCandidate);
    return ranked(query, words.words, std::move(scored), limits);
}

std::uint64_t SuggestionIndex::tieRank(const SuggestionQuery& query, std::uint32_t position) const {
    // Among equal scores: the query's kind first, then by source, then in the order given.
    const std::uint64_t rank = rankOf_[position];
    return std::uint64_t{kindAt(position) == query.kind ? 0u : 1u} << 40 | (rank & 0xFF'FFFF'FFFFu);
}

template <typename ScoreOf>
std::vector<SuggestionIndex::Scored>
SuggestionIndex::scoredFrom(const QueryWords& words, int threshold, int earlierLowest, int count,
                            const ScoreOf& scoreOfCandidate) const {
    const SuggestionQuery& query = *words.query;
    const std::size_t n = words.words.size();
    const auto t = static_cast<std::size_t>(threshold);
    // The lengths that can reach the score: n·t/100 <= m <= 100·n/t, sharing n·t/100 words.
    const std::size_t shortest = (n * t + 99) / 100;
    const std::size_t longest = n * 100 / t;
    // The most each candidate can score, from the words it shares. The candidates are scored
    // in the order they could rank at best; once `count` answers rank before the next one's
    // best, no other can be among them. A text's earlier English ranks first: scored first.
    struct Pending {
        std::uint32_t position;
        int bound; // 101: an earlier English of the text
        std::uint64_t tie;
    };
    std::vector<Pending> pending;
    const Sharing sharing = sharingWords(words, shortest, t, shortest, longest);
    // Without a key (no earlier English asked lower) and in position order, each bound's
    // candidates are taken group by group of one length and kind, where they come in the order
    // of their ties.
    const bool byGroups = sharing.inPositionOrder && query.key.empty();
    std::size_t lengthAt = 0; // the length of the last one, when they come in position order
    for (std::size_t place = 0; place < sharing.found.size(); ++place) {
        const std::uint32_t position = sharing.found[place];
        // Its length from the (small) table of lengths rather than from its words.
        if (sharing.inPositionOrder) {
            while (firstOfLength_[lengthAt + 1] <= position) {
                ++lengthAt;
            }
        } else {
            lengthAt = static_cast<std::size_t>(std::ranges::upper_bound(firstOfLength_, position) -
                                                firstOfLength_.begin() - 1);
        }
        const std::size_t length = lengthAt;
        const std::size_t longer = std::max(n, length);
        const std::size_t shared = sharing.shared[place];
        const int bound = static_cast<int>(100 * shared / longer);
        if (byGroups) {
            // Its kind and tie are read only if it is taken.
            if (bound >= threshold) {
                pending.push_back({position, bound, 0});
            }
            continue;
        }
        // No candidate scores above its bound: one that cannot reach the threshold is left
        // without reading it, unless it may be the text's earlier English (asked lower).
        if (bound < earlierLowest || (bound < threshold && query.key.empty()) ||
            !accepts(query, position)) {
            continue;
        }
        const bool earlier = isEarlierEnglish(query, position);
        if (bound >= threshold || earlier) {
            pending.push_back({position, earlier ? 101 : bound, tieRank(query, position)});
        }
    }
    // By bound, highest first (a pass over them), each bound's candidates put in the order of
    // their ties only when the scoring reaches them: it mostly stops within the first.
    constexpr std::size_t kBounds = 102;
    std::array<std::size_t, kBounds + 1> boundStart{};
    for (const Pending& each : pending) {
        ++boundStart[kBounds - static_cast<std::size_t>(each.bound)];
    }
    std::partial_sum(boundStart.begin(), boundStart.end(), boundStart.begin());
    std::vector<Pending> ordered(pending.size());
    {
        std::array<std::size_t, kBounds + 1> next = boundStart;
        for (const Pending& each : pending) {
            ordered[next[kBounds - 1 - static_cast<std::size_t>(each.bound)]++] = each;
        }
    }
    // Each bound's candidates are taken in the order of their ties: merged from their groups,
    // each read as far as it is taken, or else from a heap made when the scoring reaches that
    // bound. The scoring mostly stops after the first few of a bound.
    using Place = typename std::vector<Pending>::iterator;
    struct Group {
        Place at;  // the found ones of the group
        Place end; // (none: the group is of sharing.sharingTwo, left in `left`)
        std::span<const std::uint32_t> left;
        int bound;
        std::uint64_t tie; // that of the one it gives next
    };
    std::vector<Group> groups;
    const auto positionOf = [](const Group& group) {
        return group.at != group.end ? group.at->position : group.left.front();
    };
    // Those of sharing.sharingTwo that are found hold the rarest word too: found, not left.
    const auto passFound = [&](Group& group) {
        while (!group.left.empty() &&
               std::ranges::binary_search(sharing.found, group.left.front())) {
            group.left = group.left.subspan(1);
        }
    };
    const auto addGroup = [&](Group group) {
        passFound(group);
        if (group.at != group.end || !group.left.empty()) {
            group.tie = tieRank(query, positionOf(group));
            groups.push_back(group);
        }
    };
    // The runs of one length and kind of `positions` (in position order) that the query accepts.
    const auto eachGroupOf = [&](auto positionAt, auto begin, auto end, const auto& add) {
        for (auto at = begin; at != end;) {
            const std::uint32_t position = positionAt(*at);
            const auto group = std::ranges::upper_bound(groupStart_, position) - 1;
            const auto stop =
                std::lower_bound(at, end, *(group + 1), [&](const auto& each, std::uint32_t to) {
                    return positionAt(each) < to;
                });
            if (accepts(query, position)) {
                add(at, stop);
            }
            at = stop;
        }
    };
    const auto enterGroups = [&](Place begin, Place end, int bound) {
        groups.clear();
        eachGroupOf([](const Pending& each) { return each.position; }, begin, end,
                    [&](Place at, Place stop) {
                        addGroup({at, stop, {}, bound, 0});
                    });
        // The lengths at which sharing two words gives this bound, if it reaches the threshold.
        const std::span<const std::uint32_t> two =
            bound >= threshold ? sharing.sharingTwo : std::span<const std::uint32_t>();
        const std::size_t lengths = firstOfLength_.size() - 1;
        for (std::size_t length = shortest; !two.empty() && length <= std::min(longest, lengths);
             ++length) {
            if (static_cast<int>(200 / std::max(n, length)) != bound) {
                continue;
            }
            const auto first = std::ranges::lower_bound(two, firstOfLength_[length]);
            const auto last =
                std::lower_bound(first, two.end(), firstOfLength_[std::min(length + 1, lengths)]);
            eachGroupOf(
                [](std::uint32_t each) { return each; }, first, last,
                [&](auto at, auto stop) {
                    addGroup({end, end, std::span<const std::uint32_t>(at, stop), bound, 0});
                });
        }
    };
    const auto takeFromGroups = [&]() -> std::optional<Pending> {
        const auto first = std::ranges::min_element(groups, {}, &Group::tie);
        const Pending taken{positionOf(*first), first->bound, first->tie};
        if (first->at != first->end) {
            ++first->at;
        } else {
            first->left = first->left.subspan(1);
            passFound(*first);
        }
        if (first->at == first->end && first->left.empty()) {
            groups.erase(first);
        } else {
            first->tie = tieRank(query, positionOf(*first));
        }
        return taken;
    };
    std::size_t nextBound = 0; // the next bound to take, by its place in boundStart
    Place heapBegin = ordered.begin();
    Place heapEnd = ordered.begin();
    const auto laterTie = [](const Pending& a, const Pending& b) { return a.tie > b.tie; };
    const auto nextPending = [&]() -> std::optional<Pending> {
        while (byGroups ? groups.empty() : heapBegin == heapEnd) {
            if (nextBound == kBounds) {
                return std::nullopt;
            }
            const Place begin =
                ordered.begin() + static_cast<std::ptrdiff_t>(boundStart[nextBound]);
            const Place end =
                ordered.begin() + static_cast<std::ptrdiff_t>(boundStart[nextBound + 1]);
            ++nextBound;
            if (byGroups) {
                enterGroups(begin, end,
                            static_cast<int>(kBounds) - 1 - static_cast<int>(nextBound - 1));
            } else {
                heapBegin = begin;
                heapEnd = end;
                std::make_heap(heapBegin, heapEnd, laterTie);
            }
        }
        if (byGroups) {
            return takeFromGroups();
        }
        std::pop_heap(heapBegin, heapEnd, laterTie);
        --heapEnd;
        return *heapEnd;
    };
    std::vector<Scored> scored;
    // The best `count` answers so far, one per pair (English, French), best first.
    struct Best {
        int score;
        std::uint64_t tie;
        std::uint32_t pair;
    };
    std::vector<Best> best;
    const auto before = [](int score, std::uint64_t tie, const Best& other) {
        return score != other.score ? score > other.score : tie < other.tie;
    };
    while (const std::optional<Pending> taken = nextPending()) {
        const Pending& each = *taken;
        const bool earlier = each.bound > 100;
        const bool full = static_cast<int>(best.size()) >= count;
        if (!earlier && full && !before(each.bound, each.tie, best.back())) {
            break;
        }
        const int lowest = earlier ? earlierLowest
                           : !full ? threshold
                                   : std::max(threshold, best.back().score);
        const std::optional<Scored> result = scoreOfCandidate(each.position, lowest);
        if (!result) {
            continue;
        }
        scored.push_back(*result);
        const std::uint32_t pair = pairOf_[each.position];
        const auto same = std::ranges::find(best, pair, &Best::pair);
        if (same != best.end()) {
            if (!before(result->score, each.tie, *same)) {
                continue;
            }
            best.erase(same);
        }
        const Best entry{result->score, each.tie, pair};
        best.insert(
            std::ranges::find_if(
                best, [&](const Best& other) { return before(entry.score, entry.tie, other); }),
            entry);
        if (static_cast<int>(best.size()) > count) {
            best.pop_back();
        }
    }
    return scored;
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
        const int distance = plainDistance(words, other);
        const int score = scoreOf(distance, words.size(), other.size(),
                                  candidates_[position].english == query.english);
        if (score >= minimum) {
            scored.push_back({position, score, distance});
        }
    }
    return ranked(query, words, std::move(scored), limits);
}

std::vector<Suggestion> SuggestionIndex::ranked(const SuggestionQuery& query,
                                                std::span<const std::uint32_t> words,
                                                std::vector<Scored> scored,
                                                const SuggestionLimits& limits) const {
    const auto rank = [&](const Scored& each) {
        const bool earlierEnglish = isEarlierEnglish(query, each.candidate) && each.distance <= 1;
        return std::tuple(!earlierEnglish, -each.score, tieRank(query, each.candidate));
    };
    std::ranges::sort(scored, {}, rank);
    std::vector<Suggestion> suggestions;
    std::unordered_set<std::uint32_t> given;
    for (const Scored& each : scored) {
        if (static_cast<int>(suggestions.size()) >= limits.count) {
            break;
        }
        const SuggestionCandidate& candidate = candidates_[each.candidate];
        if (!given.insert(pairOf_[each.candidate]).second) {
            continue;
        }
        suggestions.push_back({each.candidate, each.score, each.distance,
                               unmatchedWords(words, wordsOfCandidate(each.candidate),
                                              comparedWords(candidate.english, encoding_))});
    }
    return suggestions;
}

} // namespace tradorel
