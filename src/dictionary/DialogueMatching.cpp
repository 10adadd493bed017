/*
 * Cuts both plugins into groups of a DIAL and its lines, indexes the French groups by line ID and
 * by name, and matches every English group once, in the constructor. Later queries only read the
 * stored result. Each English group is matched on its own, so two of them may get the same French
 * group.
 */
#include "dictionary/DialogueMatching.h"

#include "dictionary/RecordShapes.h"
#include "format/RecordAccess.h"

#include <map>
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

// The French group for one English group, by the rules of DialogueMatching.h.
std::int32_t matchOf(const DialogueGroup& english, const std::vector<DialogueGroup>& french,
                     const std::unordered_map<std::string, std::vector<std::int32_t>>& holders,
                     const std::multimap<std::string, std::int32_t>& byName) {
    // Lines shared with each French group of the same type, and the one line when only one is.
    std::map<std::int32_t, int> shared;
    // Overwritten at each shared line, so it is meaningful only where the count is 1.
    std::map<std::int32_t, const std::string*> soleLine;
    for (const std::string& id : english.lineIds) {
        const auto found = id.empty() ? holders.end() : holders.find(id);
        if (found == holders.end()) {
            continue;
        }
        for (const std::int32_t candidate : found->second) {
            // Two groups without a type also pass, since empty optionals compare equal.
            if (french[static_cast<std::size_t>(candidate)].type == english.type) {
                ++shared[candidate];
                soleLine[candidate] = &id;
            }
        }
    }
    const auto sameName = [&](std::int32_t candidate) {
        return french[static_cast<std::size_t>(candidate)].name == english.name;
    };
    // One that holds them all, in order, beats the others.
    std::int32_t best = -1;
    // Candidates come in file order, so the first full match stays unless a later one has the
    // English name and it does not. This pass comes before the single-line rule: a one-line group
    // can match here even when several French groups hold that line.
    for (const auto& [candidate, count] : shared) {
        if (french[static_cast<std::size_t>(candidate)].lineIds == english.lineIds &&
            (best < 0 || (!sameName(best) && sameName(candidate)))) {
            best = candidate;
        }
    }
    if (best >= 0) {
        return best;
    }
    // If the English lines are A, B, C and French group 4 holds A and B while group 7 holds C, the
    // counts are 2 and 1, and group 4 wins.
    int bestShared = 0;
    for (const auto& [candidate, count] : shared) {
        // A single line that several French groups hold tells nothing.
        if (count == 1 && holders.at(*soleLine[candidate]).size() > 1) {
            continue;
        }
        // While best is -1, bestShared is 0 and any count is larger, so sameName is never called
        // with -1.
        if (count > bestShared || (count == bestShared && !sameName(best) && sameName(candidate))) {
            best = candidate;
            bestShared = count;
        }
    }
    if (best >= 0) {
        return best;
    }
    // Equal names keep their insertion order, so the first French group in the file with the right
    // type is taken.
    const auto [first, last] = byName.equal_range(english.name);
    for (auto it = first; it != last; ++it) {
        if (french[static_cast<std::size_t>(it->second)].type == english.type) {
            return it->second;
        }
    }
    return -1;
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
            // Groups are visited in increasing order, so comparing with the last entry is enough
            // to list a group once even if it repeats an ID.
            if (!id.empty() && (list.empty() || list.back() != index)) {
                list.push_back(index);
            }
        }
    }
    matched_.reserve(english_.size());
    for (const DialogueGroup& group : english_) {
        matched_.push_back(matchOf(group, french_, holders, byName));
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
