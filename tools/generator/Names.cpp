/*
 * Builds each name in English and French together: it draws a pattern for the record tag, fills
 * the slots of both halves from the same draws, and keeps the pair if both texts fit the limit and
 * neither was given before. A row of kStyles ties a tag to its nouns and patterns, while the other
 * slots draw from tables common to all tags. The constructor first draws a stock of towns, which
 * later names and prose reuse. The set of used texts grows with each pair given out and spans all
 * tags. Randomness comes from one generator held by reference, so it must outlive the factory, and
 * the order of calls and draws shapes the result.
 */
#include "generator/Names.h"

#include <array>
#include <span>

namespace tradorel::gen {
namespace {

// A word and its French rendering (Windows-1252: \xE9 e acute, \xE8 e grave, \xEA e circumflex,
// \xE0 a grave, \xE2 a circumflex, \xF4 o circumflex, \xFB u circumflex, \xEE i circumflex,
// \xC9 capital E acute, \x9C the oe ligature).
struct Word {
    // Both views point at string literals, so copying a Word or keeping a reference to one copies
    // no text.
    std::string_view english;
    std::string_view french;
};

// Patterns: {X} is slot X in English, {x} the same draw in French.
struct Pattern {
    // Slot letters are case-sensitive, and the letter alone picks the language: a capital in the
    // French half inserts the English form.
    std::string_view english;
    std::string_view french;
};

// Slots {A} and {a}. The French form goes after its noun, so Iron with Dagger gives "Iron Dagger"
// and "Dague de fer". Some literals are cut in two because a hex escape takes in every hex digit
// that follows: an accented byte before a letter from a to f must end its literal there, or that
// letter would be read as part of the escape.
constexpr Word kAdjectives[] = {
    {"Iron", "de fer"},
    {"Steel", "d'acier"},
    {"Silver", "d'argent"},
    {"Glass", "de verre"},
    {"Ebony", "d'\xE9"
              "b\xE8ne"},
    {"Daedric", "daedrique"},
    {"Dwemer", "dwemer"},
    {"Chitin", "en chitine"},
    {"Bonemold", "en os moul\xE9"},
    {"Golden", "dor\xE9"},
    {"Ancient", "antique"},
    {"Cursed", "maudit"},
    {"Enchanted", "enchant\xE9"},
    {"Fine", "raffin\xE9"},
    {"Common", "commun"},
    {"Expensive", "co\xFBteux"},
    {"Extravagant", "extravagant"},
    {"Exquisite", "exquis"},
    {"Rusty", "rouill\xE9"},
    {"Blessed", "b\xE9ni"},
    {"Holy", "sacr\xE9"},
    {"Dark", "sombre"},
    {"Bright", "brillant"},
    {"Frozen", "gel\xE9"},
    {"Burning", "ardent"},
    {"Poisoned", "empoisonn\xE9"},
    {"Hidden", "cach\xE9"},
    {"Lost", "perdu"},
    {"Broken", "bris\xE9"},
    {"Small", "petit"},
    {"Large", "grand"},
    {"Heavy", "lourd"},
    {"Light", "l\xE9ger"},
    {"Glowing", "lumineux"},
    {"Elder", "a\xEEn\xE9"},
    {"Royal", "royal"},
    {"Imperial", "imp\xE9rial"},
    {"Nordic", "nordique"},
    {"Orcish", "orque"},
    {"Velvet", "de velours"},
    {"Woven", "tiss\xE9"},
    {"Gilded", "plaqu\xE9 or"},
};

// Slots {V} and {v}. The French form carries its own preposition while the English one leaves "of"
// to the pattern: "{N} of {V}" pairs with "{n} {v}", as in "Ring of Fire" and "Anneau du feu". A
// new entry must follow the same split.
constexpr Word kVirtues[] = {
    {"Fire", "du feu"},
    {"Frost", "du givre"},
    {"Shock", "de la foudre"},
    {"Light", "de lumi\xE8re"},
    {"Shadows", "des ombres"},
    {"the Dawn", "de l'aube"},
    {"the Dusk", "du cr\xE9puscule"},
    {"Wisdom", "de sagesse"},
    {"Strength", "de force"},
    {"Healing", "de gu\xE9rison"},
    {"Protection", "de protection"},
    {"Doom", "du destin"},
    {"Sorrow", "du chagrin"},
    {"Storms", "des temp\xEAtes"},
    {"Ashes", "des cendres"},
    {"Tears", "des larmes"},
    {"Secrets", "des secrets"},
    {"Kings", "des rois"},
    {"the Sea", "de la mer"},
    {"the Mountain", "de la montagne"},
    {"Night", "de la nuit"},
    {"the Hunter", "du chasseur"},
    {"Peace", "de la paix"},
    {"Valor", "de bravoure"},
    {"Silence", "du silence"},
    {"the Heart", "du c\x9Cur"},
};

// Slots {J} and {j}, and also the noun list of the NPC_ and CLAS rows. Those rows' patterns name
// the job through {J}, which is a draw separate from the noun.
constexpr Word kJobs[] = {
    {"Guard", "Garde"},
    {"Trader", "Marchand"},
    {"Smith", "Forgeron"},
    {"Healer", "Gu\xE9risseur"},
    {"Savant", "Savant"},
    {"Pilgrim", "P\xE8lerin"},
    {"Noble", "Noble"},
    {"Commoner", "Roturier"},
    {"Priest", "Pr\xEAtre"},
    {"Monk", "Moine"},
    {"Hunter", "Chasseur"},
    {"Scout", "\xC9"
              "claireur"},
    {"Publican", "Aubergiste"},
    {"Enchanter", "Enchanteur"},
    {"Apothecary", "Apothicaire"},
    {"Bookseller", "Libraire"},
    {"Outlaw", "Hors-la-loi"},
    {"Smuggler", "Contrebandier"},
    {"Necromancer", "N\xE9"
                    "cromancien"},
    {"Witch", "Sorci\xE8re"},
    {"Warrior", "Guerrier"},
    {"Mage", "Mage"},
    {"Thief", "Voleur"},
    {"Knight", "Chevalier"},
    {"Battlemage", "Mage de guerre"},
    {"Nightblade", "Lame noire"},
    {"Archer", "Archer"},
    {"Barbarian", "Barbare"},
    {"Crusader", "Crois\xE9"},
    {"Sorcerer", "Sorcier"},
};

// Slots {L} and {l}, and also the noun list of the CELL and REGN rows, whose patterns contain no
// {N}.
constexpr Word kPlaces[] = {
    {"Guild of Mages", "Guilde des mages"},
    {"Guild of Fighters", "Guilde des guerriers"},
    {"Tradehouse", "Comptoir"},
    {"Temple", "Temple"},
    {"Council Club", "Club du conseil"},
    {"Manor", "Manoir"},
    {"Smithy", "Forge"},
    {"Pawnbroker", "Pr\xEAteur sur gages"},
    {"Hall", "Grande salle"},
    {"Barracks", "Caserne"},
    {"Lighthouse", "Phare"},
    {"Tower", "Tour"},
    {"Sewers", "\xC9gouts"},
    {"Bookseller", "Librairie"},
    {"Alchemist", "Alchimiste"},
    {"Clothier", "Tailleur"},
    {"Cornerclub", "Taverne"},
    {"Prison", "Prison"},
    {"Shrine", "Sanctuaire"},
    {"Chapel", "Chapelle"},
    {"Canton", "Canton"},
    {"Plaza", "Place"},
    {"Waistworks", "Place couverte"},
    {"Manor District", "Quartier des manoirs"},
};

// Slots {K} and {k}, used by the cell patterns after a colon to name a part of a place.
constexpr Word kLevels[] = {
    {"Lower Level", "Niveau inf\xE9rieur"},
    {"Upper Level", "Niveau sup\xE9rieur"},
    {"Cellar", "Cave"},
    {"Basement", "Sous-sol"},
    {"Attic", "Grenier"},
    {"Vaults", "Caveaux"},
    {"Dungeon", "Cachot"},
    {"Chambers", "Appartements"},
    {"Crypt", "Crypte"},
    {"Tunnels", "Tunnels"},
};

// Slots {W} and {w}. Both languages use the bare infinitive, which fits after "cannot", "want to"
// and "would like to" and after the French verbs in the setting patterns; prose() also puts the
// English form after "must".
constexpr Word kVerbs[] = {
    {"carry", "porter"},
    {"repair", "r\xE9parer"},
    {"enchant", "enchanter"},
    {"sell", "vendre"},
    {"open", "ouvrir"},
    {"use", "utiliser"},
    {"equip", "\xE9quiper"},
    {"drop", "l\xE2"
             "cher"},
    {"steal", "voler"},
    {"recharge", "recharger"},
    {"read", "lire"},
    {"identify", "identifier"},
};

constexpr Word kActivators[] = {
    {"Sign", "Panneau"},        {"Lever", "Levier"},    {"Banner", "Banni\xE8re"},
    {"Shrine", "Autel"},        {"Statue", "Statue"},   {"Well", "Puits"},
    {"Switch", "Interrupteur"}, {"Pillar", "Pilier"},   {"Fountain", "Fontaine"},
    {"Totem", "Tot\xE8m"},      {"Brazier", "Brasero"},
};
constexpr Word kApparatus[] = {
    {"Mortar", "Mortier"},
    {"Alembic", "Alambic"},
    {"Retort", "Cornue"},
    {"Calcinator", "Calcinateur"},
};
constexpr Word kArmor[] = {
    {"Cuirass", "Cuirasse"},     {"Helm", "Heaume"},       {"Boots", "Bottes"},
    {"Shield", "Bouclier"},      {"Gauntlet", "Gantelet"}, {"Greaves", "Jambi\xE8res"},
    {"Pauldron", "Spali\xE8re"}, {"Bracer", "Brassard"},   {"Tower Shield", "Pavois"},
};
constexpr Word kBooks[] = {
    {"Tome", "Tome"},           {"Journal", "Journal"},    {"Letter", "Lettre"},
    {"Note", "Note"},           {"Map", "Carte"},          {"Guide", "Guide"},
    {"Chronicle", "Chronique"}, {"Tale", "Conte"},         {"Song", "Chanson"},
    {"Prayer", "Pri\xE8re"},    {"Sermon", "Sermon"},      {"Diary", "Carnet"},
    {"Scroll", "Parchemin"},    {"Treatise", "Trait\xE9"},
};
constexpr Word kClothing[] = {
    {"Shirt", "Chemise"},    {"Pants", "Pantalon"}, {"Robe", "Robe"},   {"Skirt", "Jupe"},
    {"Shoes", "Chaussures"}, {"Belt", "Ceinture"},  {"Ring", "Anneau"}, {"Amulet", "Amulette"},
    {"Glove", "Gant"},       {"Hood", "Capuche"},   {"Cloak", "Cape"},
};
constexpr Word kContainers[] = {
    {"Chest", "Coffre"},    {"Barrel", "Tonneau"},   {"Crate", "Caisse"},    {"Sack", "Sac"},
    {"Urn", "Urne"},        {"Cupboard", "Placard"}, {"Desk", "Bureau"},     {"Closet", "Armoire"},
    {"Coffin", "Cercueil"}, {"Basket", "Panier"},    {"Drawers", "Commode"},
};
constexpr Word kDoors[] = {
    {"Door", "Porte"},
    {"Trapdoor", "Trappe"},
    {"Gate", "Grille"},
    {"Hatch", "\xC9"
              "coutille"},
    {"Portcullis", "Herse"},
    {"Double Door", "Double porte"},
};
constexpr Word kIngredients[] = {
    {"Root", "Racine"},     {"Leaf", "Feuille"}, {"Petal", "P\xE9tale"}, {"Cap", "Chapeau"},
    {"Salt", "Sel"},        {"Ash", "Cendre"},   {"Pearl", "Perle"},     {"Heart", "C\x9Cur"},
    {"Tooth", "Dent"},      {"Claw", "Griffe"},  {"Husk", "Cosse"},      {"Pollen", "Pollen"},
    {"Resin", "R\xE9sine"}, {"Moss", "Mousse"},
};
constexpr Word kCreatures[] = {
    {"Rat", "Rat"},
    {"Mudcrab", "Crabe des vases"},
    {"Guar", "Guar"},
    {"Skeleton", "Squelette"},
    {"Ghost", "Fant\xF4me"},
    {"Spider", "Araign\xE9"
               "e"},
    {"Scamp", "Scamp"},
    {"Wolf", "Loup"},
    {"Bear", "Ours"},
    {"Atronach", "Atronach"},
    {"Slaughterfish", "Poisson tueur"},
    {"Netch", "Netch"},
    {"Ash Ghoul", "Goule des cendres"},
    {"Lich", "Liche"},
    {"Wraith", "Spectre"},
    {"Golem", "Golem"},
};
constexpr Word kSpells[] = {
    {"Flame", "Flamme"},
    {"Frost", "Givre"},
    {"Spark", "\xC9tincelle"},
    {"Blessing", "B\xE9n\xE9"
                 "diction"},
    {"Curse", "Mal\xE9"
              "diction"},
    {"Touch", "Toucher"},
    {"Ward", "Protection"},
    {"Cure", "Gu\xE9rison"},
    {"Gift", "Don"},
    {"Wrath", "Col\xE8re"},
    {"Bane", "Fl\xE9"
             "au"},
    {"Kiss", "Baiser"},
    {"Fury", "Furie"},
    {"Shield", "Bouclier"},
};
constexpr Word kPotions[] = {
    {"Potion", "Potion"},
    {"Philter", "Philtre"},
    {"Draught", "Breuvage"},
    {"Tonic", "Tonique"},
    {"Elixir", "\xC9lixir"},
    {"Brew", "D\xE9"
             "coction"},
};
constexpr Word kLights[] = {
    {"Lantern", "Lanterne"}, {"Candle", "Chandelle"}, {"Torch", "Torche"},
    {"Lamp", "Lampe"},       {"Sconce", "Applique"},  {"Chandelier", "Lustre"},
};
constexpr Word kLockpicks[] = {{"Lockpick", "Crochet"}, {"Skeleton Key", "Passe-partout"}};
constexpr Word kMisc[] = {
    {"Bottle", "Bouteille"}, {"Bowl", "Bol"},        {"Cup", "Coupe"},
    {"Plate", "Assiette"},   {"Skull", "Cr\xE2ne"},  {"Bone", "Os"},
    {"Key", "Cl\xE9"},       {"Gem", "Gemme"},       {"Crystal", "Cristal"},
    {"Ingot", "Lingot"},     {"Fork", "Fourchette"}, {"Spoon", "Cuill\xE8re"},
    {"Pot", "Pot"},          {"Broom", "Balai"},     {"Goblet", "Gobelet"},
    {"Tankard", "Chope"},    {"Pitcher", "Cruche"},  {"Pillow", "Oreiller"},
    {"Idol", "Idole"},
};
constexpr Word kProbes[] = {{"Probe", "Sonde"}};
constexpr Word kRepairTools[] = {
    {"Hammer", "Marteau"}, {"Tongs", "Pinces"}, {"Prongs", "Fourches"}};
constexpr Word kWeapons[] = {
    {"Sword", "\xC9p\xE9"
              "e"},
    {"Dagger", "Dague"},
    {"Axe", "Hache"},
    {"Mace", "Masse"},
    {"Spear", "Lance"},
    {"Bow", "Arc"},
    {"Arrow", "Fl\xE8"
              "che"},
    {"Staff", "B\xE2ton"},
    {"Longsword", "\xC9p\xE9"
                  "e longue"},
    {"Claymore", "Claymore"},
    {"Club", "Gourdin"},
    {"Halberd", "Hallebarde"},
    {"Crossbow", "Arbal\xE8te"},
    {"Bolt", "Carreau"},
    {"Warhammer", "Marteau de guerre"},
    {"Throwing Star", "\xC9toile de jet"},
};
constexpr Word kPeoples[] = {
    {"Elves", "Elfes"}, {"Orcs", "Orques"},      {"Folk", "Peuple"},
    {"Men", "Hommes"},  {"Kin", "Parent\xE8le"},
};
// The French form includes its article and the English one does not, so the sign patterns write
// "The {N}" against a plain "{n}": "The Tower" and "La Tour".
constexpr Word kSigns[] = {
    {"Tower", "La Tour"},         {"Serpent", "Le Serpent"}, {"Lover", "L'Amant"},
    {"Lady", "La Dame"},          {"Lord", "Le Seigneur"},   {"Steed", "Le Destrier"},
    {"Apprentice", "L'Apprenti"}, {"Ritual", "Le Rituel"},   {"Warrior", "Le Guerrier"},
    {"Shadow", "L'Ombre"},
};
constexpr Word kOrders[] = {
    {"Brotherhood", "Confr\xE9rie"},
    {"Legion", "L\xE9gion"},
    {"Company", "Compagnie"},
    {"Circle", "Cercle"},
    {"Temple", "Temple"},
    {"Guild", "Guilde"},
    {"Order", "Ordre"},
    {"Cult", "Culte"},
    {"Clan", "Clan"},
    {"Tribe", "Tribu"},
};
// Lower case, since the setting patterns mostly place these words inside a sentence.
constexpr Word kSettingNouns[] = {
    {"item", "objet"},
    {"weapon", "arme"},
    {"armor", "armure"},
    {"spell", "sort"},
    {"potion", "potion"},
    {"scroll", "parchemin"},
    {"soul gem", "pierre d'\xE2me"},
    {"door", "porte"},
    {"container", "conteneur"},
    {"book", "livre"},
    {"key", "cl\xE9"},
    {"ingredient", "ingr\xE9"
                   "dient"},
    {"apparatus", "appareil"},
    {"bed", "lit"},
};

// {P}'s becomes "de {p}" after the noun, so the word order differs between the halves: "Balra's
// Dagger" and "Dague de Balra".
constexpr Pattern kItemPatterns[] = {
    {"{A} {N}", "{n} {a}"},    {"{A} {N} of {P}", "{n} {a} de {p}"}, {"{P}'s {N}", "{n} de {p}"},
    {"{N} of {V}", "{n} {v}"}, {"{A} {N} of {V}", "{n} {a} {v}"},
};
// The second pattern has capitals on its French side too, so its two texts are identical, whereas
// the first one lets the French spelling take an accent. {T} takes a town from the common stock
// instead of a new proper name.
constexpr Pattern kPersonPatterns[] = {
    {"{P} {Q}", "{p} {q}"}, {"{P} {Q}", "{P} {Q}"},    {"{P}", "{p}"},
    {"{J}", "{j}"},         {"{T} {J}", "{j} de {t}"}, {"{P} the {J}", "{p} le {j}"},
};
// The third and fourth patterns share one French form. "Rat of Balra" and "Balra's Rat" would both
// be "Rat de Balra", so once one is given, claim() refuses the other unless the accents differ.
constexpr Pattern kCreaturePatterns[] = {
    {"{N}", "{n}"},
    {"{A} {N}", "{n} {a}"},
    {"{N} of {P}", "{n} de {p}"},
    {"{P}'s {N}", "{n} de {p}"},
    {"{N} of {V}", "{n} {v}"},
};
constexpr Pattern kSpellPatterns[] = {
    {"{P}'s {N}", "{n} de {p}"},
    {"{A} {N}", "{n} {a}"},
    {"{N} of {V}", "{n} {v}"},
    {"{P}'s {N} of {V}", "{n} {v} de {p}"},
};
constexpr Pattern kBookPatterns[] = {
    {"{P}'s {N}", "{n} de {p}"},  {"The {A} {N}", "{n} {a}"},     {"{N} of {V}", "{n} {v}"},
    {"{N} of {P}", "{n} de {p}"}, {"{N} to {T}", "{n} pour {t}"},
};
// The first four patterns vary by noun alone, so they run out: PROB has a single noun and can get
// at most four names from them. The {P} pattern is what keeps new names coming, so a style needs
// at least one such open-ended pattern.
constexpr Pattern kApparatusPatterns[] = {
    {"Apprentice's {N}", "{n} d'apprenti"},
    {"Journeyman's {N}", "{n} de compagnon"},
    {"Master's {N}", "{n} de ma\xEEtre"},
    {"Grandmaster's {N}", "{n} de grand ma\xEEtre"},
    {"{P}'s {N}", "{n} de {p}"},
};
// {T} on its own gives the same text in both languages, and each town can be used that way once.
// The longer patterns start with the town and a comma, so several cells can share a town, as in
// "Balmira, Temple: Crypt" and "Balmira, Temple : Crypte".
constexpr Pattern kCellPatterns[] = {
    {"{T}", "{t}"},
    {"{T}, {L}", "{t}, {l}"},
    {"{T}, {P}'s House", "{t}, maison de {p}"},
    {"{P} Ancestral Tomb", "Tombeau ancestral des {p}"},
    {"{P} Cave", "Grotte de {p}"},
    {"{T}, {L}: {K}", "{t}, {l} : {k}"},
    {"{P} Egg Mine", "Mine d'\x9Cufs de {p}"},
    {"{T}, {P}: {K}", "{t}, {p} : {k}"},
};
constexpr Pattern kRegionPatterns[] = {
    {"{P} Region", "R\xE9gion de {p}"},
    {"{P} Highlands", "Hautes terres de {p}"},
    {"{P} Valley", "Vall\xE9"
                   "e de {p}"},
    {"{P} Coast", "C\xF4te de {p}"},
};
constexpr Pattern kRacePatterns[] = {
    {"{P}", "{p}"},
    {"{P} {N}", "{n} {p}"},
    {"{A} {N}", "{n} {a}"},
};
constexpr Pattern kClassPatterns[] = {
    {"{J}", "{j}"},
    {"{A} {J}", "{j} {a}"},
    {"{P} {J}", "{j} {p}"},
};
constexpr Pattern kSignPatterns[] = {
    {"The {N}", "{n}"},
    {"The {N} of {P}", "{n} de {p}"},
    {"The {A} {N}", "{n} {a}"},
};
// Two patterns can meet here as well: "Balra Guild" and "Guild of Balra" both give "Guilde de
// Balra", and the later one is drawn again.
constexpr Pattern kFactionPatterns[] = {
    {"{P} Guild", "Guilde de {p}"}, {"House {P}", "Maison {p}"}, {"{P} Order", "Ordre de {p}"},
    {"{N} of {P}", "{n} de {p}"},   {"{N} of {V}", "{n} {v}"},
};
// The %d and %s marks are ordinary characters to the expansion and come through unchanged. Both
// halves of a pattern must hold the same marks in the same order. The French sets the noun in
// brackets or after a colon, so no article has to agree with it.
constexpr Pattern kSettingPatterns[] = {
    {"You cannot {W} this {N}.", "Vous ne pouvez pas {w} cet objet ({n})."},
    {"Do you want to {W} the {N}?", "Voulez-vous {w} : {n} ?"},
    {"{P} would like to {W} your {N}.", "{p} souhaite {w} votre objet ({n})."},
    {"Your {J} skill increased to %d.", "Votre comp\xE9tence de {j} passe \xE0 %d."},
    {"The {N} of {P} is {A}.", "{n} de {p} : {a}."},
    {"%s cannot {W} the {N} of {P}.", "%s ne peut pas {w} : {n} de {p}."},
    {"{A} {N}", "{n} {a}"},
};

// Spans let tables of different lengths share one row type without copying; they view the constant
// arrays above, which last as long as the program.
struct Style {
    std::string_view tag;
    // Drawn on every attempt, even when no pattern of the row has an {N} slot.
    std::span<const Word> nouns;
    std::span<const Pattern> patterns;
};

// Looked up by exact tag, first match first. The MISC row must stay, because the lookup falls back
// on it.
constexpr Style kStyles[] = {
    {"CELL", kPlaces, kCellPatterns},          {"REGN", kPlaces, kRegionPatterns},
    {"ACTI", kActivators, kItemPatterns},      {"APPA", kApparatus, kApparatusPatterns},
    {"ARMO", kArmor, kItemPatterns},           {"BOOK", kBooks, kBookPatterns},
    {"CLOT", kClothing, kItemPatterns},        {"CONT", kContainers, kItemPatterns},
    {"DOOR", kDoors, kItemPatterns},           {"INGR", kIngredients, kItemPatterns},
    {"CREA", kCreatures, kCreaturePatterns},   {"SPEL", kSpells, kSpellPatterns},
    {"ALCH", kPotions, kItemPatterns},         {"LIGH", kLights, kItemPatterns},
    {"LOCK", kLockpicks, kApparatusPatterns},  {"MISC", kMisc, kItemPatterns},
    {"PROB", kProbes, kApparatusPatterns},     {"REPA", kRepairTools, kApparatusPatterns},
    {"WEAP", kWeapons, kItemPatterns},         {"NPC_", kJobs, kPersonPatterns},
    {"RACE", kPeoples, kRacePatterns},         {"CLAS", kJobs, kClassPatterns},
    {"BSGN", kSigns, kSignPatterns},           {"FACT", kOrders, kFactionPatterns},
    {"GMST", kSettingNouns, kSettingPatterns},
};

// Returns a reference into kStyles, so it stays valid for the whole run.
const Style& styleFor(std::string_view tag) {
    for (const Style& style : kStyles) {
        if (style.tag == tag) {
            return style;
        }
    }
    // The second call finds its row and returns. Without a MISC row this would call itself without
    // end.
    return styleFor("MISC"); // plain item names for any other kind
}

// Syllables of invented proper names; a few carry accented letters, as some English names do.
constexpr std::string_view kFirstSyllables[] = {
    "Ald", "Bal", "Vi",    "Mor",   "Sad", "Dag",  "Eb",  "Gnis", "Su",   "Tel", "Vos", "Hla",
    "Oad", "Kha", "Ver",   "Ind",   "Sei", "Neen", "Gro", "Nar",  "Thel", "Sul", "Mas", "Dren",
    "Ser", "Nil", "Zan",   "Ul",    "Hel", "Ryn",  "Gal", "Fa",   "Ne",   "Ar",  "Bre", "Cal",
    "Dro", "Es",  "\xC9l", "\xC2n", "Ma",  "Ra",   "Tor", "Yl",   "Ko",   "Le",  "Ov",  "Pel",
};
// All lower case, since they follow a capitalised first syllable within one word.
constexpr std::string_view kOtherSyllables[] = {
    "ra",   "vec",   "rith",   "oth",   "heart", "is",  "ra",  "mont", "aril", "da",
    "jiit", "dor",   "las",    "ris",   "an",    "en",  "on",  "ur",   "ul",   "ith",
    "mir",  "dil",   "vas",    "thys",  "eth",   "a",   "o",   "e",    "im",   "ar",
    "ys",   "\xEFr", "th\xE9", "\xF6r", "\xE2l", "nah", "sun", "bel",
};

// Changes at most one letter and keeps the length, as each accented letter is a single byte in
// this encoding. Capitals, y and letters already accented are passed over. The text must not be
// empty, which holds for proper names because they start with a syllable.
std::string accented(std::string text, Random& random) {
    // A French spelling of an invented name: one plain vowel takes an accent.
    static constexpr std::pair<char, char> kAccents[] = {
        {'e', '\xE9'}, {'a', '\xE2'}, {'i', '\xEF'}, {'o', '\xF4'}, {'u', '\xFB'}};
    // Starting at a random letter and wrapping round varies which vowel changes. In "Balra" a
    // start of 2 passes l and r and changes the last a; a start of 0 changes the first a.
    const std::size_t start = random.index(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        char& c = text[(start + k) % text.size()];
        for (const auto& [plain, accent] : kAccents) {
            if (c == plain) {
                c = accent;
                return text;
            }
        }
    }
    // Reached when no plain vowel was found, as in "Rynys"; the name then keeps its spelling.
    return text;
}

} // namespace

NameFactory::NameFactory(Random& random) : random_(random) {
    // Towns are drawn before any name, since fresh() and prose() pick from this list. They are not
    // put in the used set, so a town may still become a cell name by itself, and the list may hold
    // the same town twice.
    for (int i = 0; i < 160; ++i) {
        towns_.push_back(properName());
    }
}

// Joins a first syllable and the drawn number of others, for example "Bal", "mir" and "a" into
// "Balmira". Nothing is checked for repeats here: uniqueness is settled by claim() on the whole
// text.
std::string NameFactory::properName() {
    std::string name(random_.pick(std::span<const std::string_view>(kFirstSyllables)));
    const int more = random_.between(1, 2);
    for (int i = 0; i < more; ++i) {
        name += random_.pick(std::span<const std::string_view>(kOtherSyllables));
    }
    return name;
}

// Takes both texts or neither. One set serves both languages and all tags: "Shield of Fire" drawn
// for ARMO cannot come back for SPEL, which has a Shield of its own.
bool NameFactory::claim(const NamePair& pair) {
    // Both lookups come before either insertion. Inserting the English text first would make a
    // pair with equal texts, such as "Archer" and "Archer", look like its own duplicate.
    if (used_.contains(pair.english) || used_.contains(pair.french)) {
        return false;
    }
    used_.insert(pair.english);
    used_.insert(pair.french);
    return true;
}

// Draws until a pair fits and is new, with no limit on attempts, so `longest` must leave room for
// what the style can produce. For REGN the shortest French text is the 8 bytes before the name in
// the Coast pattern plus a name of 3, so a limit below 11 could not be met.
NamePair NameFactory::fresh(std::string_view tag, std::size_t longest) {
    const Style& style = styleFor(tag);
    for (;;) {
        // The pattern is drawn again on every attempt, so a long pattern or one that has run out
        // does not block the loop.
        const Pattern& pattern = random_.pick(style.patterns);
        // One draw per slot, shared by both languages.
        const std::string proper = properName();
        const std::string proper2 = properName();
        // The reference stays good through the attempt because towns_ does not change after the
        // constructor.
        const std::string& town = random_.pick(towns_);
        // Decides separately for each of the two names whether the French spelling differs. The
        // result is stored once, so a slot repeated in a pattern would show the same spelling each
        // time.
        const auto frenchOf = [this](const std::string& name) {
            return random_.percent(25) ? accented(name, random_) : name;
        };
        const std::string properFr = frenchOf(proper);
        const std::string proper2Fr = frenchOf(proper2);
        const Word& adjective = random_.pick(std::span<const Word>(kAdjectives));
        const Word& noun = random_.pick(style.nouns);
        const Word& virtue = random_.pick(std::span<const Word>(kVirtues));
        const Word& job = random_.pick(std::span<const Word>(kJobs));
        const Word& place = random_.pick(std::span<const Word>(kPlaces));
        const Word& level = random_.pick(std::span<const Word>(kLevels));
        const Word& verb = random_.pick(std::span<const Word>(kVerbs));

        // Expands either half of a pattern. It makes no draws itself, so the two halves can be
        // expanded one after the other and still agree.
        const auto expand = [&](std::string_view text) {
            std::string out;
            for (std::size_t i = 0; i < text.size(); ++i) {
                // A brace with fewer than two characters after it is copied as plain text, which
                // also keeps the reads below within bounds.
                if (text[i] != '{' || i + 2 >= text.size()) {
                    out.push_back(text[i]);
                    continue;
                }
                const char slot = text[i + 1];
                // The loop's own increment then moves past the brace. In "{A} {N}" the index goes
                // from 0 to 2 here and resumes at 3, the space. The closing character is skipped
                // without being compared.
                i += 2; // the slot letter and the closing brace
                switch (slot) {
                case 'A':
                    out += adjective.english;
                    break;
                case 'a':
                    out += adjective.french;
                    break;
                case 'N':
                    out += noun.english;
                    break;
                case 'n':
                    out += noun.french;
                    break;
                case 'V':
                    out += virtue.english;
                    break;
                case 'v':
                    out += virtue.french;
                    break;
                case 'J':
                    out += job.english;
                    break;
                case 'j':
                    out += job.french;
                    break;
                case 'L':
                    out += place.english;
                    break;
                case 'l':
                    out += place.french;
                    break;
                case 'K':
                    out += level.english;
                    break;
                case 'k':
                    out += level.french;
                    break;
                case 'W':
                    out += verb.english;
                    break;
                case 'w':
                    out += verb.french;
                    break;
                case 'P':
                    out += proper;
                    break;
                case 'p':
                    out += properFr;
                    break;
                case 'Q':
                    out += proper2;
                    break;
                case 'q':
                    out += proper2Fr;
                    break;
                case 'T':
                // Towns are spelled alike in both languages, so either case of the letter gives
                // the same text.
                case 't':
                    out += town;
                    break;
                // An unknown letter drops out together with its braces.
                default:
                    break;
                }
            }
            return out;
        };
        NamePair pair{expand(pattern.english), expand(pattern.french)};
        // The lengths are tested first because claim() records the texts: a pair that is too long
        // must not use up names that a later call with a larger limit could take. Sizes are bytes,
        // which equal characters in this encoding.
        if (pair.english.size() <= longest && pair.french.size() <= longest && claim(pair)) {
            return pair;
        }
    }
}

// Since the whole pair goes through fresh(), the limit also applies to the English text that is
// dropped, and the French text returned differs from every text given earlier, including the first
// translation.
std::string NameFactory::freshFrench(std::string_view tag, std::size_t longest) {
    // The English text of the draw stays claimed and unused, which is harmless.
    return fresh(tag, longest).french;
}

// Makes English filler from the same tables and towns. It neither reads nor adds to the used set,
// so sentences may repeat and may contain words that also occur in names.
std::string NameFactory::prose(std::size_t length) {
    std::string text;
    // Adds whole sentences until there is enough text; a length of 0 adds none and gives an empty
    // string.
    while (text.size() < length) {
        const Word& adjective = random_.pick(std::span<const Word>(kAdjectives));
        const Word& virtue = random_.pick(std::span<const Word>(kVirtues));
        const Word& verb = random_.pick(std::span<const Word>(kVerbs));
        text += "You must ";
        text += verb.english;
        text += " the ";
        text += adjective.english;
        text += " relic of ";
        text += virtue.english;
        text += " before ";
        text += random_.pick(towns_);
        text += " falls. ";
    }
    // Cuts to exactly `length` bytes, often in the middle of a word: with 20, "You must open the
    // Iron relic..." becomes "You must open the Ir". The loop has already reached that length, so
    // this does not pad with zero bytes.
    text.resize(length);
    return text;
}

} // namespace tradorel::gen
