/*
 * Gathers what is known about who says a line and when, to show beside its text. `PluginNames` is
 * built first, from the plugin's rows and journal titles and then from its masters, and turns ids
 * into readable names. `lineContext` reads the subrecords of the entry's record and returns a list
 * of facts: the quest and index for a journal entry, otherwise topic, speaker, limits and
 * conditions. Two smaller helpers name a speaker and find the nearest lines of the same topic.
 */
#include "translation/LineContext.h"

#include "format/AsciiCase.h"
#include "format/RecordAccess.h"
#include "translation/LongText.h"
#include "translation/MasterFiles.h"
#include "translation/TextEntries.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace tradorel {
namespace {

// A line's DATA: a word of its own, the disposition (a journal entry's index), the speaker's
// faction rank, sex and the player's faction rank, one byte each.
struct LineData {
    std::int32_t disposition = 0;
    // Signed, so that a byte of 0xFF reads as -1, meaning no demand: `lineContext` shows a rank
    // only from 0 up and a sex only when it is 0 or 1.
    std::int8_t rank = -1;
    std::int8_t sex = -1;
    std::int8_t playerRank = -1;
};

std::optional<Subrecord> firstSubrecord(const RecordStore& store, std::int32_t record,
                                        std::string_view tag) {
    const std::int32_t offset = findSubrecord(store, record, tag);
    return offset == kNotFound ? std::nullopt : subrecordAt(store.block(record), offset);
}

// A missing subrecord gives an empty string just as an empty one does, and callers take both as no
// demand.
std::string nameText(const RecordStore& store, std::int32_t record, std::string_view tag) {
    const std::optional<Subrecord> sub = firstSubrecord(store, record, tag);
    return sub ? peekRecordString(store, record, sub->data()) : std::string{};
}

std::optional<LineData> lineData(const RecordStore& store, std::int32_t record) {
    const std::optional<Subrecord> sub = firstSubrecord(store, record, "DATA");
    // The reads below go up to byte 10, so a shorter DATA is treated as absent rather than read in
    // part.
    if (!sub || sub->size < 12) {
        return std::nullopt;
    }
    const std::string_view bytes = recordBytes(store, record, sub->data());
    LineData data;
    // Bytes 0 to 3 are the line's first word, which is skipped; the disposition fills bytes 4 to
    // 7.
    data.disposition = readInt32(bytes, 4);
    data.rank = static_cast<std::int8_t>(bytes[8]);
    data.sex = static_cast<std::int8_t>(bytes[9]);
    data.playerRank = static_cast<std::int8_t>(bytes[10]);
    return data;
}

// The order is the meaning: the comparison digit is the index, so '3' gives ">=".
constexpr std::array<std::string_view, 6> kComparisons = {"=", "!=", ">", ">=", "<", "<="};

// One condition of SCVR's form: its index, its type, a function code of two characters, the
// comparison, then the name it is about; the value is the INTV or FLTV after it.
ContextFact conditionFact(std::string_view condition, const std::string& value) {
    // Five characters reach the comparison at index 4. With exactly five the name is empty; with
    // fewer, `substr(5)` would throw.
    if (condition.size() < 5) {
        return {.kind = ContextFactKind::Condition, .condition = ConditionKind::Unreadable};
    }
    static constexpr std::array<std::pair<char, ConditionKind>, 12> kKinds = {{
        {'1', ConditionKind::Function},
        {'2', ConditionKind::Global},
        {'3', ConditionKind::Local},
        {'4', ConditionKind::Journal},
        {'5', ConditionKind::Item},
        {'6', ConditionKind::Dead},
        {'7', ConditionKind::NotNpc},
        {'8', ConditionKind::NotFaction},
        {'9', ConditionKind::NotClass},
        {'A', ConditionKind::NotRace},
        {'B', ConditionKind::NotCell},
        {'C', ConditionKind::NotLocal},
    }};
    const char type = condition[1];
    const char comparison = condition[4];
    ContextFact fact{ContextFactKind::Condition};
    const auto kind = std::ranges::find(kKinds, type, &std::pair<char, ConditionKind>::first);
    fact.condition = kind == kKinds.end() ? ConditionKind::Other : kind->second;
    // A function condition is named by its two-character code, the others by what follows the
    // comparison. In "04JX3MyQuest" the type '4' is a journal condition, '3' is ">=" and the name
    // is "MyQuest".
    fact.name = std::string(fact.condition == ConditionKind::Function ? condition.substr(2, 2)
                                                                      : condition.substr(5));
    // A character outside '0' to '5' is shown as it stands, which also keeps the array index in
    // range.
    fact.comparison = comparison >= '0' && comparison <= '5'
                          ? std::string(kComparisons[static_cast<std::size_t>(comparison - '0')])
                          : std::string(1, comparison);
    fact.value = value;
    return fact;
}

// Every condition of the line, each with its value.
void addConditions(const RecordStore& store, std::int32_t record, std::vector<ContextFact>& facts) {
    const std::string_view block = store.block(record);
    std::optional<Subrecord> sub = subrecordAt(block, kRecordHeaderSize);
    std::string condition;
    // Writes out the pending condition with its value and clears it. A value that comes with no
    // condition pending is therefore dropped, and a second value for the same condition too.
    const auto flush = [&](const std::string& value) {
        if (!condition.empty()) {
            facts.push_back(conditionFact(condition, value));
            condition.clear();
        }
    };
    for (; sub; sub = subrecordAt(block, sub->next())) {
        const std::string_view data = recordBytes(store, record, sub->data());
        if (sub->hasTag("SCVR")) {
            // A condition still pending when the next one starts never got its value, so it is
            // listed with "?".
            flush("?");
            // The text ends at the first zero byte; without one, `find` gives `npos` and the whole
            // data is taken.
            condition = std::string(data.substr(0, data.find('\0')));
        } else if (sub->hasTag("INTV") && sub->size >= 4) {
            flush(std::to_string(readInt32(data, 0)));
        } else if (sub->hasTag("FLTV") && sub->size >= 4) {
            float value = 0;
            // Copied byte by byte because the data in the record need not be aligned for a float.
            std::memcpy(&value, data.data(), sizeof value);
            std::string shown = std::to_string(value);
            // `std::to_string` writes six decimals, so "0.500000" becomes "0.5" and "10.000000"
            // becomes "10.", whose point is removed next. The point stops the trimming before the
            // zeros of the whole part.
            shown.erase(shown.find_last_not_of('0') + 1);
            if (shown.ends_with('.')) {
                shown.pop_back();
            }
            flush(shown);
        }
    }
    // The last condition has no later SCVR to push it out, so it is written here if its value
    // never came.
    flush("?");
}

} // namespace

// Order decides which name wins. Everything is added with `try_emplace` or after a check, so the
// plugin's own names go in first and the masters only fill the gaps.
PluginNames::PluginNames(const Workspace& state) {
    for (const Category& category : categories()) {
        if (!category.namedByLines) {
            continue;
        }
        const auto index = static_cast<std::size_t>(category.index);
        for (const Row& row : state.plugin.lists[index]) {
            if (!row.nomVo.empty()) {
                // Ids are folded to one case here and again in `nameOf`; both sides must do so for
                // a lookup to match.
                byId_[index].try_emplace(foldAsciiCase(row.id), row.nomVo);
            }
        }
    }
    const std::vector<TextEntry>& entries = state.plugin.textEntries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TextEntry& entry = entries[i];
        if (entry.kind->entries == TextEntries::JournalEntries &&
            !questTitles_.contains(entry.topic) &&
            findSubrecord(state.plugin.store, entry.record, "QSTN") != kNotFound) {
            // The index into the plugin's `textEntries` is kept, not the title, so `lineContext`
            // can read the title's current text. It holds only while that list keeps its order.
            // The first title met for a topic is kept.
            questTitles_.emplace(entry.topic, static_cast<int>(i));
        }
    }
    // What the plugin does not hold, its masters may: a line of a plugin often has a speaker of
    // the game's master.
    if (state.plugin.path.empty() || masterFileNames(state.plugin.store).empty()) {
        // With no path there is no folder to search for masters, and with no master names there is
        // nothing to search for.
        return;
    }
    for (const MasterLookup& master :
         readMastersOf(state.plugin.store, state.plugin.path.parent_path(), true)) {
        for (const MasterLookup::NamedRecord& record : master.named) {
            // Records whose tag belongs to no category have no map to go into and are passed over.
            if (const Category* category = findCategoryByTagCode(record.tag)) {
                byId_[static_cast<std::size_t>(category->index)].try_emplace(
                    foldAsciiCase(record.id), record.name);
            }
        }
        for (const auto& [quest, title] : master.questTitles) {
            // An empty title is not stored, as it would keep a later master from supplying a real
            // one.
            if (!title.empty()) {
                masterQuestTitles_.try_emplace(foldAsciiCase(quest), title);
            }
        }
    }
}

// Gives -1 when the plugin has no title entry for the topic, which `lineContext` tests before
// indexing.
int PluginNames::questTitleEntry(const std::string& topic) const {
    const auto found = questTitles_.find(topic);
    return found == questTitles_.end() ? -1 : found->second;
}

std::optional<std::string> PluginNames::questTitle(const std::string& quest) const {
    const auto found = masterQuestTitles_.find(foldAsciiCase(quest));
    return found == masterQuestTitles_.end() ? std::nullopt : std::optional(found->second);
}

// The tags are tried in the order given, so with NPC_ and CREA an id found under both takes the
// first one's name. When none knows the id, it is returned with its own spelling, so the user
// still sees something.
std::string PluginNames::nameOf(std::initializer_list<std::string_view> tags,
                                const std::string& id) const {
    const std::string folded = foldAsciiCase(id);
    for (const std::string_view tag : tags) {
        const Category* category = findCategoryByTag(tag);
        if (category == nullptr) {
            continue;
        }
        const auto& names = byId_[static_cast<std::size_t>(category->index)];
        if (const auto found = names.find(folded); found != names.end()) {
            return found->second;
        }
    }
    return id;
}

std::vector<ContextFact> lineContext(const Workspace& state, const PluginNames& names,
                                     const TextEntry& entry) {
    std::vector<ContextFact> facts;
    if (!hasLineContext(*entry.kind)) {
        return facts;
    }
    const bool journal = entry.kind->entries == TextEntries::JournalEntries;
    const RecordStore& store = state.plugin.store;
    const std::optional<LineData> data = lineData(store, entry.record);
    if (journal) {
        // The quest's name is the text of its entry marked as the title (QSTN), in the plugin or
        // in a master.
        std::string quest = entry.topic;
        // The master's title is only the first choice made; a title found in the plugin below
        // replaces it. With neither, the bare topic is shown.
        if (const std::optional<std::string> title = names.questTitle(entry.topic)) {
            quest = *title + " (" + entry.topic + ")";
        }
        const int titled = names.questTitleEntry(entry.topic);
        // The index was taken when `names` was built, so it is checked against the list as it is
        // now.
        if (titled >= 0 && static_cast<std::size_t>(titled) < state.plugin.textEntries.size()) {
            const TextEntry& other = state.plugin.textEntries[static_cast<std::size_t>(titled)];
            // The title is read from the record, so once translated it appears in French here.
            const std::optional<std::string> title =
                fieldText(store, other.record, entryField(other));
            if (title && !title->empty()) {
                quest = *title + " (" + entry.topic + ")";
            }
        }
        facts.push_back({.kind = ContextFactKind::Quest, .name = quest});
        if (data) {
            facts.push_back({.kind = ContextFactKind::QuestIndex, .number = data->disposition});
        }
        // A journal entry stops here: the speaker, faction and condition subrecords are read only
        // for the other lines.
        return facts;
    }
    facts.push_back({.kind = ContextFactKind::Topic, .name = entry.topic});
    const std::string actor = nameText(store, entry.record, "ONAM");
    if (!actor.empty()) {
        facts.push_back(
            {.kind = ContextFactKind::Npc, .name = names.nameOf({"NPC_", "CREA"}, actor)});
    }
    struct Given {
        std::string_view subrecord;
        ContextFactKind kind;
        std::string_view recordTag; // the records it names
    };
    // Race and class follow one pattern: the subrecord holds an id, and the record tag says which
    // names to search for it.
    for (const Given& given : {Given{"RNAM", ContextFactKind::Race, "RACE"},
                               Given{"CNAM", ContextFactKind::Class, "CLAS"}}) {
        const std::string id = nameText(store, entry.record, given.subrecord);
        if (!id.empty()) {
            facts.push_back({.kind = given.kind, .name = names.nameOf({given.recordTag}, id)});
        }
    }
    const std::string faction = nameText(store, entry.record, "FNAM");
    if (!faction.empty()) {
        ContextFact fact{ContextFactKind::Faction, names.nameOf({"FACT"}, faction)};
        // The rank is added only when DATA was readable. Rank 0 counts as a demand, hence `>=`;
        // without a rank the faction is still listed.
        if (data && data->rank >= 0) {
            fact.rank = data->rank;
        }
        facts.push_back(std::move(fact));
    }
    const std::string cell = nameText(store, entry.record, "ANAM");
    if (!cell.empty()) {
        // The cell is shown as written in the record, with no name lookup.
        facts.push_back({.kind = ContextFactKind::Cell, .name = cell});
    }
    const std::string playerFaction = nameText(store, entry.record, "DNAM");
    if (!playerFaction.empty()) {
        ContextFact fact{ContextFactKind::PlayerFaction, names.nameOf({"FACT"}, playerFaction)};
        if (data && data->playerRank >= 0) {
            fact.rank = data->playerRank;
        }
        facts.push_back(std::move(fact));
    }
    if (data && (data->sex == 0 || data->sex == 1)) {
        facts.push_back({.kind = ContextFactKind::Sex, .number = data->sex});
    }
    // A disposition of 0 or less is left out; 30 is listed as 30.
    if (data && data->disposition > 0) {
        facts.push_back({.kind = ContextFactKind::Disposition, .number = data->disposition});
    }
    addConditions(store, entry.record, facts);
    return facts;
}

// Only the speaker of a response is looked up as an id. The others, and an empty one, come back
// unchanged.
std::string speakerName(const PluginNames& names, const TextEntry& entry) {
    if (entry.kind->entries != TextEntries::Responses || entry.speaker.empty()) {
        return entry.speaker;
    }
    return names.nameOf({"NPC_", "CREA"}, entry.speaker);
}

// Searches outwards from the entry and stops at the nearest match on each side, stepping over
// other topics. With topics A, B, A, A and index 2, `before` is 0 and `after` is 3. A side without
// a match, or an index out of range, keeps the default of `Neighbours`.
Neighbours neighboursInTopic(const std::vector<TextEntry>& entries, int index) {
    Neighbours found;
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        return found;
    }
    const TextEntry& entry = entries[static_cast<std::size_t>(index)];
    for (int before = index - 1; before >= 0; --before) {
        const TextEntry& other = entries[static_cast<std::size_t>(before)];
        // Kinds are compared by pointer, so both entries must point to the same kind object, not
        // to equal copies.
        if (other.kind == entry.kind && other.topic == entry.topic) {
            found.before = before;
            break;
        }
    }
    for (int after = index + 1; after < static_cast<int>(entries.size()); ++after) {
        const TextEntry& other = entries[static_cast<std::size_t>(after)];
        if (other.kind == entry.kind && other.topic == entry.topic) {
            found.after = after;
            break;
        }
    }
    return found;
}

} // namespace tradorel
