/*
 * Holds the fixed table that ties each kind of record to its tab, tag, dictionary file and naming
 * rules, and finds a row by tag text or tag code. Rows state only what differs from the defaults
 * in Category. The references and pointers handed out lead into this one constant table, so they
 * stay valid and nobody has to free them. Some captions are split after \xE9 because a hex escape
 * takes in every hex digit that follows, such as the d of "dient" or the a of "ature".
 */
#include "dictionary/CategoryTable.h"

#include "dictionary/Paths.h"
#include "format/TagTable.h"

namespace tradorel {
namespace {

// Captions hold Windows-1252 bytes: \xE9 is e acute, \xE8 e grave.
constexpr CategoryTable kCategories = {{
    {.index = 0,
     .caption = "Cellule",
     .recordTag = "CELL",
     .nameSubrecord = "NAME",
     .dictionaryFile = kCellDictionaryFile,
     .longestName = 63,
     .idSource = IdSource::Name,
     .namelessRow = NamelessRow::None,
     .quotedByScripts = true},
    {.index = 1,
     .caption = "R\xE9gion",
     .recordTag = "REGN",
     .dictionaryFile = kRegionDictionaryFile,
     .longestName = 63},
    {.index = 2,
     .caption = "Pgrd",
     .recordTag = "PGRD",
     .nameSubrecord = "NAME",
     .dictionaryFile = kCellDictionaryFile,
     .fallbackDictionaryFile = kRegionDictionaryFile,
     .longestName = 63,
     .idSource = IdSource::Name,
     .namelessRow = NamelessRow::WithEmptyId},
    {.index = 3, .caption = "Activateur", .recordTag = "ACTI", .dictionaryFile = "Actidata.dat"},
    {.index = 4, .caption = "Appareil", .recordTag = "APPA", .dictionaryFile = "Appadata.dat"},
    {.index = 5, .caption = "Armure", .recordTag = "ARMO", .dictionaryFile = "Armodata.dat"},
    {.index = 6, .caption = "Livre", .recordTag = "BOOK", .dictionaryFile = "Bookdata.dat"},
    {.index = 7, .caption = "Habit", .recordTag = "CLOT", .dictionaryFile = "Clotdata.dat"},
    {.index = 8, .caption = "Container", .recordTag = "CONT", .dictionaryFile = "Contdata.dat"},
    {.index = 9, .caption = "Porte", .recordTag = "DOOR", .dictionaryFile = "Doordata.dat"},
    {.index = 10,
     .caption = "Ingr\xE9"
                "dient",
     .recordTag = "INGR",
     .dictionaryFile = "Ingrdata.dat"},
    {.index = 11,
     .caption = "Cr\xE9"
                "ature",
     .recordTag = "CREA",
     .dictionaryFile = "Creadata.dat",
     .namedByLines = true},
    {.index = 12, .caption = "Sort", .recordTag = "SPEL", .dictionaryFile = "Speldata.dat"},
    {.index = 13, .caption = "Alchimie", .recordTag = "ALCH", .dictionaryFile = "Alchdata.dat"},
    {.index = 14, .caption = "Lumi\xE8re", .recordTag = "LIGH", .dictionaryFile = "Lighdata.dat"},
    {.index = 15, .caption = "Crochet", .recordTag = "LOCK", .dictionaryFile = "Lockdata.dat"},
    {.index = 16,
     .caption = "Objets divers",
     .recordTag = "MISC",
     .dictionaryFile = "Miscdata.dat"},
    {.index = 17, .caption = "Sonde", .recordTag = "PROB", .dictionaryFile = "Probdata.dat"},
    {.index = 18,
     .caption = "Objets de r\xE9paration",
     .recordTag = "REPA",
     .dictionaryFile = "Repadata.dat"},
    {.index = 19, .caption = "Arme", .recordTag = "WEAP", .dictionaryFile = "Weapdata.dat"},
    {.index = 20,
     .caption = "PNJ",
     .recordTag = "NPC_",
     .dictionaryFile = "Npc_data.dat",
     .namedByLines = true},
    {.index = 21,
     .caption = "Race",
     .recordTag = "RACE",
     .dictionaryFile = "Racedata.dat",
     .namedByLines = true},
    {.index = 22,
     .caption = "Classe",
     .recordTag = "CLAS",
     .dictionaryFile = "Clasdata.dat",
     .namedByLines = true},
    {.index = 23,
     .caption = "Signe de naissance",
     .recordTag = "BSGN",
     .dictionaryFile = "Bsgndata.dat"},
    {.index = 24,
     .caption = "Faction",
     .recordTag = "FACT",
     .dictionaryFile = "Factdata.dat",
     .namedByLines = true},
    // A topic's name is its ID: a dictionary built from two versions finds it through its lines.
    {.index = 25,
     .caption = "Sujet",
     .recordTag = "DIAL",
     .nameSubrecord = "NAME",
     .dictionaryFile = "Dialdata.dat",
     .longestName = 63,
     .idSource = IdSource::Name,
     .namelessRow = NamelessRow::None,
     .filter = RecordFilter::Topics,
     .counterpart = Counterpart::TopicByLines,
     .quotedByScripts = true},
}};

} // namespace

// Each row's index equals its position, so categories()[kCellTab] is the CELL row. A new row must
// keep this and needs kCategoryCount raised with it.
const CategoryTable& categories() {
    return kCategories;
}

const Category& topicCategory() {
    // The lookup runs on the first call only. Its result is dereferenced without a test, which
    // holds as long as the table has a DIAL row.
    static const Category& topics = *findCategoryByTag("DIAL");
    return topics;
}

// Compares tags exactly, letter case included, so "cell" finds nothing. A DIAL tag gives the
// topics' row whatever the dialogue type: the row's filter is not applied here, and a caller that
// wants only topics must check the record itself.
const Category* findCategoryByTag(std::string_view tag) {
    for (const Category& category : kCategories) {
        if (category.recordTag == tag) {
            return &category;
        }
    }
    // Reached for a tag without a tab, such as INFO, so callers must be ready for null.
    return nullptr;
}

const Category* findCategoryByTagCode(std::uint32_t code) {
    // Built from kCategories on the first call and reused after that; the lambda tells the table
    // which text of a row is its key. Both lookups draw on the same rows, so a row added above is
    // found by either.
    static const TagTable<Category> table(
        kCategories, [](const Category& category) { return category.recordTag; });
    return table.find(code);
}

} // namespace tradorel
