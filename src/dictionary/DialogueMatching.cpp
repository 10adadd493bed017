#include "dictionary/DialogueMatching.h"

#include "dictionary/RecordShapes.h"
#include "format/RecordAccess.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace tradorel {

std::vector<DialogueGroup> dialogueGroups(const RecordStore& store) {
    std::vector<DialogueGroup> groups;
    bool inDialogue = false;
    for (std::int32_t record = 1; record <= store.lastRecordNumber(); ++record) {
        const std::uint32_t tag = recordTagCode(store, record);
        if (tag == tagCode("DIAL")) {
            DialogueGroup& group = groups.emplace_back();
            group.record = record;
            if (std::optional<std::string> name = subrecordName(store, record, "NAME")) {
                group.name = std::move(*name);
            }
            group.type = dialogueType(store, record);
            inDialogue = true;
        } else if (tag == tagCode("INFO") && inDialogue) {
            groups.back().lines.push_back(record);
            // An empty ID stands in for a missing one, so that lines and lineIds keep the same
            // indexes.
            groups.back().lineIds.push_back(lineId(store, record).value_or(std::string{}));
        } else {
            inDialogue = false;
        }
    }
    return groups;
}

namespace {

// What a translation leaves as it is in a line: who says it (actor, race, class, faction), its
// conditions, and its result script without its quoted texts (the IDs it names). Copies of one
// topic whose lines have the same INAMs tell each other apart by it.
std::string untranslatedPartsOf(const RecordStore& store, std::int32_t line) {
    static constexpr std::string_view kKept[] = {"ONAM", "RNAM", "CNAM", "FNAM",
                                                 "SCVR", "INTV", "FLTV"};
    const std::string_view block = store.block(line);
    std::string parts;
    for (std::optional<Subrecord> sub = subrecordAt(block, kRecordHeaderSize); sub;
         sub = subrecordAt(block, sub->next())) {
        const std::string_view data = recordBytes(store, line, sub->data());
        if (std::ranges::any_of(kKept, [&](std::string_view tag) { return sub->hasTag(tag); })) {
            parts.append(sub->tag).append(data);
        } else if (sub->hasTag("BNAM")) {
            parts.append(sub->tag);
            bool quoted = false;
            for (const char c : data) {
                if (c == '"') {
                    quoted = !quoted;
                } else if (!quoted) {
                    parts.push_back(c);
                }
            }
        }
    }
    return parts;
}

// How many lines of two groups with the same INAMs agree in what is not translated.
int agreeingLines(const DialogueGroup& english, const RecordStore& englishStore,
                  const DialogueGroup& french, const RecordStore& frenchStore) {
    int agreeing = 0;
    for (std::size_t i = 0; i < english.lines.size() && i < french.lines.size(); ++i) {
        agreeing += untranslatedPartsOf(englishStore, english.lines[i]) ==
                            untranslatedPartsOf(frenchStore, french.lines[i])
                        ? 1
                        : 0;
    }
    return agreeing;
}

// What the matching of one English group reads.
struct MatchContext {
    const std::vector<DialogueGroup>& french;
    const std::unordered_map<std::string, std::vector<std::int32_t>>& holders;
    const std::multimap<std::string, std::int32_t>& byName;
    const RecordStore& englishStore;
    const RecordStore& frenchStore;
    const std::vector<bool>& taken;      // French groups matched already
    const std::vector<int>& frenchRanks; // among the French groups of the same type and INAMs
};

// The French group for one English group (whose rank among the English groups of the same type
// and INAMs is `rank`), by the rules of DialogueMatching.h.
std::int32_t matchOf(const DialogueGroup& english, int rank, const MatchContext& context) {
    const std::vector<DialogueGroup>& french = context.french;
    const auto& holders = context.holders;
    // Lines shared with each French group of the same type, and the one line when only one is.
    std::map<std::int32_t, int> shared;
    std::map<std::int32_t, const std::string*> soleLine;
    for (const std::string& id : english.lineIds) {
        const auto found = id.empty() ? holders.end() : holders.find(id);
        if (found == holders.end()) {
            continue;
        }
        for (const std::int32_t candidate : found->second) {
            if (french[static_cast<std::size_t>(candidate)].type == english.type) {
                ++shared[candidate];
                soleLine[candidate] = &id;
            }
        }
    }
    const auto sameName = [&](std::int32_t candidate) {
        return french[static_cast<std::size_t>(candidate)].name == english.name;
    };
    // One that holds them all, in order, beats the others; each is matched once while another
    // is left. Among several (copies of one topic): the one of the same name, then the one
    // whose lines agree most in what is not translated, then the one at the same rank.
    std::vector<std::int32_t> whole;
    for (const auto& [candidate, count] : shared) {
        if (french[static_cast<std::size_t>(candidate)].lineIds == english.lineIds) {
            whole.push_back(candidate);
        }
    }
    if (std::ranges::any_of(whole,
                            [&](std::int32_t c) { return !context.taken[std::size_t(c)]; })) {
        std::erase_if(whole, [&](std::int32_t c) { return context.taken[std::size_t(c)]; });
    }
    if (whole.size() == 1) {
        return whole.front();
    }
    std::int32_t best = -1;
    std::tuple<bool, int, bool> bestScore;
    for (const std::int32_t candidate : whole) {
        const std::tuple<bool, int, bool> score{
            sameName(candidate),
            agreeingLines(english, context.englishStore, french[std::size_t(candidate)],
                          context.frenchStore),
            context.frenchRanks[std::size_t(candidate)] == rank};
        if (best < 0 || score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    if (best >= 0) {
        return best;
    }
    int bestShared = 0;
    for (const auto& [candidate, count] : shared) {
        // A single line that several French groups hold tells nothing.
        if (count == 1 && holders.at(*soleLine[candidate]).size() > 1) {
            continue;
        }
        if (count > bestShared || (count == bestShared && !sameName(best) && sameName(candidate))) {
            best = candidate;
            bestShared = count;
        }
    }
    if (best >= 0) {
        return best;
    }
    const auto [first, last] = context.byName.equal_range(english.name);
    for (auto it = first; it != last; ++it) {
        if (french[static_cast<std::size_t>(it->second)].type == english.type) {
            return it->second;
        }
    }
    return -1;
}

// Each group's rank among the groups of the same type holding the same INAMs, in file order.
std::vector<int> ranksOf(const std::vector<DialogueGroup>& groups) {
    std::map<std::pair<int, std::vector<std::string>>, int> seen;
    std::vector<int> ranks;
    ranks.reserve(groups.size());
    for (const DialogueGroup& group : groups) {
        const int type = group.type ? static_cast<int>(*group.type) : -1;
        ranks.push_back(seen[{type, group.lineIds}]++);
    }
    return ranks;
}

} // namespace

DialogueMatching::DialogueMatching(const RecordStore& english, const RecordStore& french)
    : english_(dialogueGroups(english)), french_(dialogueGroups(french)) {
    std::unordered_map<std::string, std::vector<std::int32_t>> holders;
    std::multimap<std::string, std::int32_t> byName;
    for (std::size_t group = 0; group < french_.size(); ++group) {
        const auto index = static_cast<std::int32_t>(group);
        byName.emplace(french_[group].name, index);
        for (const std::string& id : french_[group].lineIds) {
            std::vector<std::int32_t>& list = holders[id];
            if (!id.empty() && (list.empty() || list.back() != index)) {
                list.push_back(index);
            }
        }
    }
    const std::vector<int> englishRanks = ranksOf(english_);
    const std::vector<int> frenchRanks = ranksOf(french_);
    std::vector<bool> taken(french_.size(), false);
    const MatchContext context{french_, holders, byName, english, french, taken, frenchRanks};
    matched_.reserve(english_.size());
    for (std::size_t group = 0; group < english_.size(); ++group) {
        const std::int32_t match = matchOf(english_[group], englishRanks[group], context);
        if (match >= 0) {
            taken[static_cast<std::size_t>(match)] = true;
        }
        matched_.push_back(match);
    }
}

// An index past the end gives null, like a group without a match. The pointer refers to this
// object's own list and must not outlive it.
const DialogueGroup* DialogueMatching::counterpart(std::size_t group) const {
    const std::int32_t match = group < matched_.size() ? matched_[group] : -1;
    return match < 0 ? nullptr : &french_[static_cast<std::size_t>(match)];
}

// Unlike counterpart, this needs valid indexes, since the line's ID is read before the match is
// tested. If the French group repeats the ID, its first line is returned.
std::int32_t DialogueMatching::counterpartLine(std::size_t group, std::size_t line) const {
    const DialogueGroup* french = counterpart(group);
    const std::string& id = english_[group].lineIds[line];
    if (french == nullptr || id.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < french->lineIds.size(); ++i) {
        if (french->lineIds[i] == id) {
            return french->lines[i];
        }
    }
    return -1;
}

} // namespace tradorel
