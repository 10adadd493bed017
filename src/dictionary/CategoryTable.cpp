#include "dictionary/CategoryTable.h"

#include "dictionary/Paths.h"
#include "format/TagTable.h"

namespace tradorel {
namespace {

constexpr Category object(int index, std::string_view caption, std::string_view tag,
                          std::string_view dictionary) {
    return Category{index,
                    caption,
                    tag,
                    "FNAM",
                    dictionary,
                    "",
                    31,
                    IdSource::FirstSubrecord,
                    NamelessRow::WithId};
}

// Captions hold Windows-1252 bytes: \xE9 is e acute, \xE8 e grave.
constexpr CategoryTable kCategories = {{
    {0, "Cellule", "CELL", "NAME", kCellDictionaryFile, "", 63, IdSource::Name, NamelessRow::None,
     RecordFilter::All, true},
    {1, "R\xE9gion", "REGN", "FNAM", kRegionDictionaryFile, "", 63, IdSource::FirstSubrecord,
     NamelessRow::WithId},
    {2, "Pgrd", "PGRD", "NAME", kCellDictionaryFile, kRegionDictionaryFile, 63, IdSource::Name,
     NamelessRow::WithEmptyId},
    object(3, "Activateur", "ACTI", "Actidata.dat"),
    object(4, "Appareil", "APPA", "Appadata.dat"),
    object(5, "Armure", "ARMO", "Armodata.dat"),
    object(6, "Livre", "BOOK", "Bookdata.dat"),
    object(7, "Habit", "CLOT", "Clotdata.dat"),
    object(8, "Container", "CONT", "Contdata.dat"),
    object(9, "Porte", "DOOR", "Doordata.dat"),
    object(10,
           "Ingr\xE9"
           "dient",
           "INGR", "Ingrdata.dat"),
    object(11,
           "Cr\xE9"
           "ature",
           "CREA", "Creadata.dat"),
    object(12, "Sort", "SPEL", "Speldata.dat"),
    object(13, "Alchimie", "ALCH", "Alchdata.dat"),
    object(14, "Lumi\xE8re", "LIGH", "Lighdata.dat"),
    object(15, "Crochet", "LOCK", "Lockdata.dat"),
    object(16, "Objets divers", "MISC", "Miscdata.dat"),
    object(17, "Sonde", "PROB", "Probdata.dat"),
    object(18, "Objets de r\xE9paration", "REPA", "Repadata.dat"),
    object(19, "Arme", "WEAP", "Weapdata.dat"),
    object(20, "PNJ", "NPC_", "Npc_data.dat"),
    object(21, "Race", "RACE", "Racedata.dat"),
    object(22, "Classe", "CLAS", "Clasdata.dat"),
    object(23, "Signe de naissance", "BSGN", "Bsgndata.dat"),
    object(24, "Faction", "FACT", "Factdata.dat"),
    {25, "Sujet", "DIAL", "NAME", "Dialdata.dat", "", 63, IdSource::Name, NamelessRow::None,
     RecordFilter::Topics, true},
}};

} // namespace

const CategoryTable& categories() {
    return kCategories;
}

const Category& topicCategory() {
    static const Category& topics = *findCategoryByTag("DIAL");
    return topics;
}

const Category* findCategoryByTag(std::string_view tag) {
    for (const Category& category : kCategories) {
        if (category.recordTag == tag) {
            return &category;
        }
    }
    return nullptr;
}

const Category* findCategoryByTagCode(std::uint32_t code) {
    static const TagTable<Category> table(
        kCategories, [](const Category& category) { return category.recordTag; });
    return table.find(code);
}

} // namespace tradorel
