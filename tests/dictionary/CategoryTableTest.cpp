/*
 * Compares each row of the category table with a literal copy held in tab order, so a changed
 * caption, record tag, file name or position fails at its own index. The same loop looks each row
 * up again by tag text and by tag code, and expects the address of that very row back. The checks
 * after the loop cover the topic row and tags that must find nothing.
 */
#include "dictionary/CategoryTable.h"

#include "format/RecordStore.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(CategoryTable, HoldsTheTabsInOrderTopicsLast) {
    // Accented letters are single bytes. Where the letter after an escape is itself a hex digit,
    // as the d in "dient", the literal is split, or the compiler would read that letter into the
    // escape.
    const std::string_view expected[][3] = {
        {"Cellule", "CELL", "Celldata.dat"},
        {"R\xE9gion", "REGN", "Regndata.dat"},
        {"Pgrd", "PGRD", "Celldata.dat"},
        {"Activateur", "ACTI", "Actidata.dat"},
        {"Appareil", "APPA", "Appadata.dat"},
        {"Armure", "ARMO", "Armodata.dat"},
        {"Livre", "BOOK", "Bookdata.dat"},
        {"Habit", "CLOT", "Clotdata.dat"},
        {"Container", "CONT", "Contdata.dat"},
        {"Porte", "DOOR", "Doordata.dat"},
        {"Ingr\xE9"
         "dient",
         "INGR", "Ingrdata.dat"},
        {"Cr\xE9"
         "ature",
         "CREA", "Creadata.dat"},
        {"Sort", "SPEL", "Speldata.dat"},
        {"Alchimie", "ALCH", "Alchdata.dat"},
        {"Lumi\xE8re", "LIGH", "Lighdata.dat"},
        {"Crochet", "LOCK", "Lockdata.dat"},
        {"Objets divers", "MISC", "Miscdata.dat"},
        {"Sonde", "PROB", "Probdata.dat"},
        {"Objets de r\xE9paration", "REPA", "Repadata.dat"},
        {"Arme", "WEAP", "Weapdata.dat"},
        {"PNJ", "NPC_", "Npc_data.dat"},
        {"Race", "RACE", "Racedata.dat"},
        {"Classe", "CLAS", "Clasdata.dat"},
        {"Signe de naissance", "BSGN", "Bsgndata.dat"},
        {"Faction", "FACT", "Factdata.dat"},
        {"Sujet", "DIAL", "Dialdata.dat"},
    };
    // Keeps the loop below from reading past the expected rows or leaving one out.
    static_assert(std::size(expected) == kCategoryCount);
    const CategoryTable& table = categories();
    for (int i = 0; i < kCategoryCount; ++i) {
        const Category& category = table[static_cast<std::size_t>(i)];
        EXPECT_EQ(category.index, i);
        EXPECT_EQ(category.caption, expected[i][0]);
        EXPECT_EQ(category.recordTag, expected[i][1]);
        EXPECT_EQ(category.dictionaryFile, expected[i][2]);
        // Rows 0, 2 and 25 are CELL, PGRD and DIAL. REGN, row 1, reads FNAM like the rest but
        // shares their longer limit of 63.
        EXPECT_EQ(category.nameSubrecord, i == 0 || i == 2 || i == 25 ? "NAME" : "FNAM");
        EXPECT_EQ(category.longestName, i <= 2 || i == 25 ? 63 : 31);
        EXPECT_EQ(category.filter, i == 25 ? RecordFilter::Topics : RecordFilter::All);
        EXPECT_EQ(findCategoryByTag(category.recordTag), &category);
        EXPECT_EQ(findCategoryByTagCode(tagCode(category.recordTag)), &category);
    }
    EXPECT_EQ(table[2].fallbackDictionaryFile, "Regndata.dat");
    EXPECT_EQ(&topicCategory(), &table[25]);
    EXPECT_EQ(findCategoryByTag("SKIL"), nullptr);
    EXPECT_EQ(findCategoryByTag("cell"), nullptr);
    // Tags match by exact case, so "cell" finds nothing although "CELL" is row 0.
    for (const std::string_view other : {"SKIL", "cell", "INFO", "GMST", "TES3"}) {
        EXPECT_EQ(findCategoryByTagCode(tagCode(other)), nullptr) << other;
    }
}

} // namespace
} // namespace tradorel
