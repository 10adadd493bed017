#pragma once

#include "translation/Workspace.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tradorel {

// What a fact of a line's context is about.
enum class ContextFactKind {
    Quest,         // a journal entry's quest: `name`
    QuestIndex,    // a journal entry's index: `number`
    Topic,         // `name`
    Npc,           // who says the line: `name`
    Race,          // `name`
    Class,         // `name`
    Faction,       // the speaker's faction: `name`, and `rank` when given
    Cell,          // `name`
    PlayerFaction, // `name`, and the player's `rank` when given
    Sex,           // `number`: 0 male, 1 female
    Disposition,   // at least `number`
    Condition,     // `condition` on `name`, its `comparison` and `value`
};

// What a condition of a line (SCVR) tests.
enum class ConditionKind {
    Function, // `name` is the function's code
    Global,
    Local,
    Journal,
    Item,
    Dead,
    NotNpc,
    NotFaction,
    NotClass,
    NotRace,
    NotCell,
    NotLocal,
    Other,
    Unreadable, // too short to name what it tests: a fact without words
};

// One fact of a line's context, as data; contextFactText() words it.
struct ContextFact {
    ContextFactKind kind;
    std::string name;        // Windows-1252: what the fact names
    std::int32_t number = 0; // a journal index, a sex or a disposition
    std::int32_t rank = -1;  // a faction rank, -1 when none is given
    ConditionKind condition = ConditionKind::Other;
    std::string comparison; // "=", "!=", ">", ">=", "<", "<=", or the byte found
    std::string value;      // the value compared with, as shown; "?" when the line gives none
};

// The names of what lines name (NPCs, creatures, races, classes, factions), by ID with ASCII
// letter case ignored: the Nom VO of the first row of the plugin with that ID and a name, else
// the name the first of the masters the plugin names (read from its folder) gives it; and for
// each quest, the journal entry of the plugin that holds its title, else the title a master
// gives it. Made once for all the lines a window or a page shows, so that no line's context is
// looked for among all the entries.
class PluginNames {
  public:
    explicit PluginNames(const Workspace& state);

    // The name of the record of the first of `tags` that has one with ID `id`, else the ID.
    std::string nameOf(std::initializer_list<std::string_view> tags, const std::string& id) const;
    // The title a master gives the quest `quest`, or nothing.
    std::optional<std::string> questTitle(const std::string& quest) const;

    // The first journal entry of the quest `topic` marked as its title (QSTN), as an index into
    // the plugin's text entries; -1 for none.
    int questTitleEntry(const std::string& topic) const;

  private:
    std::array<std::unordered_map<std::string, std::string>, kCategoryCount> byId_;
    std::unordered_map<std::string, int> questTitles_;
    std::unordered_map<std::string, std::string> masterQuestTitles_; // by folded quest ID
};

// What a translator needs to know of a line of dialogue or a journal entry: who says it and when
// (its NPC, its cell, its conditions), its topic, and for a journal entry its quest's name and
// its index, one fact each. A name is the plugin's own (`names`), else the ID. Nothing for the
// entries of the other kinds.
std::vector<ContextFact> lineContext(const Workspace& state, const PluginNames& names,
                                     const TextEntry& entry);

// Who says a line as the list of lines shows it: the name of its NPC or creature in the plugin,
// else what the entry holds (an ID).
std::string speakerName(const PluginNames& names, const TextEntry& entry);

// The entries of `entries` said before and after `entries[index]` in its topic (the previous and
// the next entry with the same topic, in record order); -1 for none.
struct Neighbours {
    int before = -1;
    int after = -1;
};
Neighbours neighboursInTopic(const std::vector<TextEntry>& entries, int index);

} // namespace tradorel
