/*
 * Puts into French words what is known about a long text: the facts of its context, its speaker
 * and how its tags differ. contextFactText takes a label for the kind of fact and adds a number, a
 * name or a rank; a condition gets its label from conditionLabel instead, and a function code
 * passes through functionName. The strings are built in Windows-1252, so an accented letter is
 * written as a one-byte escape, and a caller that needs UTF-8 has to convert the result.
 */
#include "catalogue/LongTextFacts.h"

#include <array>
#include <string_view>

namespace tradorel {
namespace {

// "\xE9" is e acute, "\xEA" e circumflex.
std::string_view contextLabel(ContextFactKind kind) {
    // Each label ends with its own separator, so the caller appends the value directly.
    // Disposition holds its comparison in the label, as its fact brings only a number.
    switch (kind) {
    case ContextFactKind::Quest:
        return "Qu\xEAte : ";
    case ContextFactKind::QuestIndex:
        return "Indice : ";
    case ContextFactKind::Topic:
        return "Sujet : ";
    case ContextFactKind::Npc:
        return "PNJ : ";
    case ContextFactKind::Race:
        return "Race : ";
    case ContextFactKind::Class:
        return "Classe : ";
    case ContextFactKind::Faction:
        return "Faction : ";
    case ContextFactKind::Cell:
        return "Cellule : ";
    case ContextFactKind::PlayerFaction:
        return "Faction du joueur : ";
    case ContextFactKind::Sex:
        return "Sexe : ";
    case ContextFactKind::Disposition:
        return "Disposition >= ";
    case ContextFactKind::Condition:
        break;
    }
    // Condition ends here with an empty label: contextFactText asks for a label before it looks at
    // the kind, then builds a condition from conditionLabel alone.
    return {};
}

// The trailing space of each label separates it from the name that contextFactText adds. Other
// gets the general word; Unreadable would too, but contextFactText returns before asking for its
// label.
std::string_view conditionLabel(ConditionKind kind) {
    switch (kind) {
    case ConditionKind::Function:
        return "Fonction ";
    case ConditionKind::Global:
        return "Globale ";
    case ConditionKind::Local:
        return "Locale ";
    case ConditionKind::Journal:
        return "Journal ";
    case ConditionKind::Item:
        return "Objet ";
    case ConditionKind::Dead:
        return "Morts ";
    case ConditionKind::NotNpc:
        return "Pas le PNJ ";
    case ConditionKind::NotFaction:
        return "Pas la faction ";
    case ConditionKind::NotClass:
        return "Pas la classe ";
    case ConditionKind::NotRace:
        return "Pas la race ";
    case ConditionKind::NotCell:
        return "Pas la cellule ";
    case ConditionKind::NotLocal:
        return "Pas la locale ";
    case ConditionKind::Other:
    case ConditionKind::Unreadable:
        break;
    }
    return "Condition ";
}

// The dialogue functions a condition of type 1 tests, by their two-digit code, named as the
// game's editor names them.
constexpr std::array<std::string_view, 74> kDialogueFunctions = {
    "Reaction Low",
    "Reaction High",
    "Rank Requirement",
    "Reputation",
    "Health Percent",
    "PC Reputation",
    "PC Level",
    "PC Health Percent",
    "PC Magicka",
    "PC Fatigue",
    "PC Strength",
    "PC Block",
    "PC Armorer",
    "PC Medium Armor",
    "PC Heavy Armor",
    "PC Blunt Weapon",
    "PC Long Blade",
    "PC Axe",
    "PC Spear",
    "PC Athletics",
    "PC Enchant",
    "PC Destruction",
    "PC Alteration",
    "PC Illusion",
    "PC Conjuration",
    "PC Mysticism",
    "PC Restoration",
    "PC Alchemy",
    "PC Unarmored",
    "PC Security",
    "PC Sneak",
    "PC Acrobatics",
    "PC Light Armor",
    "PC Short Blade",
    "PC Marksman",
    "PC Mercantile",
    "PC Speechcraft",
    "PC Hand To Hand",
    "PC Sex",
    "PC Expelled",
    "PC Common Disease",
    "PC Blight Disease",
    "PC Clothing Modifier",
    "PC Crime Level",
    "Same Sex",
    "Same Race",
    "Same Faction",
    "Faction Rank Difference",
    "Detected",
    "Alarmed",
    "Choice",
    "PC Intelligence",
    "PC Willpower",
    "PC Agility",
    "PC Speed",
    "PC Endurance",
    "PC Personality",
    "PC Luck",
    "PC Corprus",
    "Weather",
    "PC Vampire",
    "Level",
    "Attacked",
    "Talked To PC",
    "PC Health",
    "Creature Target",
    "Friend Hit",
    "Fight",
    "Hello",
    "Alarm",
    "Flee",
    "Should Attack",
    "Werewolf",
    "PC Werewolf Kills",
};

// A function's name from its code ("50": Choice); an unknown code as it is.
std::string functionName(const std::string& code) {
    // Only two decimal digits make an index: "07" gives 7, "PC Health Percent". A code of another
    // length, or one from "74" to "99", which lies past the table, falls through and is shown
    // unchanged.
    if (code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9') {
        const auto index = static_cast<std::size_t>((code[0] - '0') * 10 + (code[1] - '0'));
        if (index < kDialogueFunctions.size()) {
            return std::string(kDialogueFunctions[index]);
        }
    }
    return code;
}

} // namespace

std::string contextFactText(const ContextFact& fact) {
    const std::string label(contextLabel(fact.kind));
    switch (fact.kind) {
    case ContextFactKind::QuestIndex:
    case ContextFactKind::Disposition:
        return label + std::to_string(fact.number);
    case ContextFactKind::Sex:
        // Zero is male and every other number reads as female.
        return label + (fact.number == 0 ? "masculin" : "f\xE9minin");
    case ContextFactKind::Faction:
    case ContextFactKind::PlayerFaction:
        // A negative rank means that none is given and leaves the suffix out. Rank 0 is a real
        // rank and is shown as ", rang 0", without adding one.
        return label + fact.name + (fact.rank >= 0 ? ", rang " + std::to_string(fact.rank) : "");
    case ContextFactKind::Condition:
        // An unreadable condition has no name or value worth showing, so the whole fact becomes an
        // empty string, which the caller must expect.
        if (fact.condition == ConditionKind::Unreadable) {
            return {};
        }
        // A function condition with code "50", comparison "=" and value "2" gives "Fonction Choice
        // = 2"; the other kinds show their name as it is.
        return std::string(conditionLabel(fact.condition)) +
               (fact.condition == ConditionKind::Function ? functionName(fact.name) : fact.name) +
               " " + fact.comparison + " " + fact.value;
    default:
        // The remaining kinds are a label and a name. A kind added to the enum also lands here, so
        // one that carries a number needs its own case.
        return label + fact.name;
    }
}

std::string lineSpeaker(const PluginNames& names, const TextEntry& entry) {
    return entry.questName ? "(titre)" : speakerName(names, entry);
}

std::string tagDifferencesMessage(const std::vector<TagDifference>& differences) {
    if (differences.empty()) {
        return {};
    }
    std::string message = "BALISES DIFFERENTES : ";
    for (std::size_t at = 0; at < differences.size(); ++at) {
        const TagDifference& difference = differences[at];
        message += at == 0 ? "" : ", ";
        // An empty tag marks a difference of order, which has no name or count to show, so the
        // rest of the step is skipped.
        if (difference.tag.empty()) {
            message += "ordre des balises diff\xE9rent";
            continue;
        }
        // The sign of missing gives the direction: above zero the tag is lacking, otherwise there
        // are too many.
        message += difference.tag + (difference.missing > 0 ? " manquant" : " en trop");
        // The count is written only from two up, without its sign: 1 gives "<BR> manquant", -2
        // gives "<BR> en trop x2".
        if (difference.missing > 1 || difference.missing < -1) {
            message += " x" + std::to_string(difference.missing > 0 ? difference.missing
                                                                    : -difference.missing);
        }
    }
    return message;
}

} // namespace tradorel
