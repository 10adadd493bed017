/*
 * Holds the table that describes each kind of long text, and the searches over it by name, by
 * entry type and for the matching category. The table is constant and lives as long as the
 * program, so the references, pointers and spans given out stay valid. Its order matters twice: it
 * is the menu's order, and it decides which kind wins when several share an entry type.
 */
#include "dictionary/LongTextKinds.h"

#include "dictionary/RecordShapes.h"
#include "format/PluginReader.h"

#include <array>

namespace tradorel {
namespace {

// \xE9 is e acute, \xE8 e grave.
constexpr std::array<LongTextKind, 12> kKinds = {{
    {"book", "Livre", "&Livre", "BOOK", "TEXT", "Txtbookdata.dat", TextEntries::RecordRows, 0, 0, 0,
     true},
    {"class", "Classe", "&Classe", "CLAS", "DESC", "Txtclasdata.dat", TextEntries::RecordRows},
    {"race", "Race", "&Race", "RACE", "DESC", "Txtracedata.dat", TextEntries::RecordRows},
    {"skill", "Comp\xE9tence", "Co&mp\xE9tence", "SKIL", "DESC", "Txtskildata.dat",
     TextEntries::RecordRows},
    {"birthsign", "Signe de naissance", "&Signe de naissance", "BSGN", "DESC", "Txtbsgndata.dat",
     TextEntries::RecordRows},
    {"dialogue", "Dialogues", "&Dialogues", "INFO", "NAME", "Txtinfodata.dat",
     TextEntries::Responses, kLongestResponse},
    {"journal", "Journal", "&Journal", "INFO", "NAME", "Txtinfodata.dat",
     TextEntries::JournalEntries, kLongestResponse},
    {"rank", "Rangs de faction", "Ran&gs de faction", "FACT", "RNAM", "Rangdata.dat",
     TextEntries::Ranks, kRankNameSize, kRankNameSize},
    {"effect", "Effets magiques", "&Effets magiques", "MGEF", "DESC", "Txtmgefdata.dat",
     TextEntries::Effects},
    // Also in the dialogue results (BNAM of INFO): see ScriptTexts.h.
    {"script", "Messages de script", "Messages de scr&ipt", "SCPT", "SCTX", "Txtscptdata.dat",
     TextEntries::ScriptTexts},
    {"gmst", "Param\xE8tres de jeu", "&Param\xE8tres de jeu", "GMST", "STRV", "Gmstdata.dat",
     TextEntries::GameSettings},
    {"description", "Description", "Descriptio&n", "TES3", "HEDR", "", TextEntries::Description,
     kLongestDescription, kDescriptionSize, kDescriptionOffset},
}};

} // namespace

std::span<const LongTextKind> longTextKinds() {
    return kKinds;
}

const Category* categoryOfKind(const LongTextKind& kind) {
    // The entry type is tested before the tag, so a kind with entries of its own gets null even if
    // a category has the same tag.
    return kind.entries == TextEntries::RecordRows ? findCategoryByTag(kind.recordTag) : nullptr;
}

// RecordRows is shared by five kinds, so asking for it gives the book kind, the first of them. Use
// the name to reach the other four.
const LongTextKind& longTextKind(TextEntries entries) {
    for (const LongTextKind& kind : kKinds) {
        if (kind.entries == entries) {
            return kind;
        }
    }
    // Each value of the enumeration has a row above, so this only gives the function a reference
    // to return for a value outside it.
    return kKinds.front();
}

const LongTextKind* findLongTextKind(std::string_view name) {
    for (const LongTextKind& kind : kKinds) {
        // The match is exact, case included: "journal" is found, the caption "Journal" is not.
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace tradorel
