/*
 * Builds the bytes of a small plugin in memory, one record after another, in any mix of two
 * languages. Texts that differ are written as English and French pairs, and two selectors pick the
 * half: one obeys the language of names, the other that of long texts. Ids, numbers and the order
 * of records never depend on the language. Cell names used in several places are shared constants,
 * so cells, doors, the path grid and dialogue spell them alike. The header texts are patched in
 * last, over the finished bytes.
 */
#include "cli/ExamplePlugin.h"

#include "support/PluginBuilder.h"

#include <string>
#include <string_view>

namespace tradorel::test {
namespace {

// An English text and its French translation (Windows-1252 bytes).
struct Text {
    // Views of string literals, which live as long as the program: a view taken from a temporary
    // Text stays valid after the Text is gone.
    std::string_view english;
    std::string_view french;
};

// A cell is referred to by its full name, so these strings must match byte for byte wherever they
// appear; writing one out by hand elsewhere could break a link.
constexpr Text kGullRock = {"Gull Rock", "Rocher-aux-Mouettes"};
constexpr Text kLighthouse = {"Gull Rock, Lighthouse", "Rocher-aux-Mouettes, phare"};
constexpr Text kLampRoom = {"Gull Rock, Lamp Room", "Rocher-aux-Mouettes, salle de la lanterne"};

// Keeps the first two of four little-endian bytes, the low half: 12 gives 0C 00 00 00, then 0C 00.
// A value that needs more than 16 bits loses its upper part.
std::string le16(int value) {
    return le32(value).substr(0, 2);
}

// CELL DATA: flags (1 = interior), grid X, grid Y.
std::string cellData(bool interior, int x, int y) {
    return le32(interior ? 1 : 0) + le32(x) + le32(y);
}

// A reference placed in a cell; a door to an interior cell also names it.
void reference(RecordBuilder& cell, int index, std::string_view object,
               std::string_view destination = {}, bool door = false) {
    // References are appended to the cell's own record and reuse the tags NAME and DATA, so the
    // cell's own NAME and DATA must be written before the first call.
    cell.sub("FRMR", le32(index)).text("NAME", object).sub("DATA", std::string(24, '\0'));
    // Three outcomes: reference 1 has a destination and gets DODT and DNAM, reference 4 sets only
    // the door flag and gets DODT alone, reference 2 gets neither.
    if (door || !destination.empty()) {
        cell.sub("DODT", std::string(24, '\0'));
    }
    if (!destination.empty()) {
        cell.text("DNAM", destination);
    }
}

// The header's author and description fields (32 and 256 bytes after the file type).
std::string withHeaderTexts(std::string bytes, std::string_view author,
                            std::string_view description) {
    // The author starts at byte 32: 16 bytes of record header, 8 of subrecord header, 8 of fields
    // before it. The description starts 32 bytes later, at 64.
    constexpr std::size_t kAuthor = 16 + 8 + 8;
    // Overwrites as many bytes as it inserts, so the sizes already stored in the records stay
    // right. A text longer than its field would run into what follows; "Tradorel" takes 8 of the
    // 32 bytes.
    bytes.replace(kAuthor, author.size(), author);
    bytes.replace(kAuthor + 32, description.size(), description);
    return bytes;
}

} // namespace

std::string gullRock(Language names, Language texts) {
    // Chooses for whatever a load translates, which includes dialogue and the game setting as well
    // as names proper.
    const auto name = [names](const Text& text) {
        return names == Language::English ? text.english : text.french;
    };
    // Chooses for the long texts only: the class description, the book's body and the header's
    // description.
    const auto prose = [texts](const Text& text) {
        return texts == Language::English ? text.english : text.french;
    };

    PluginBuilder plugin;
    plugin.record("GMST")
        .text("NAME", "sGullRockWelcome")
        .sub("STRV", name({"Welcome to Gull Rock.", "Bienvenue au Rocher-aux-Mouettes."}));
    // The id is the same in both languages because the outdoor cells point to it through RGNN;
    // only FNAM changes.
    plugin.record("REGN")
        .text("NAME", "gull_coast_region")
        .text("FNAM", name({"Gull Coast Region", "R\xE9gion de la c\xF4te des Mouettes"}))
        .sub("CNAM", le32(0x00C0A080));
    // One record can mix the languages: with French names and English texts, the class is
    // "Allumeur de réverbères" but its description stays English.
    plugin.record("CLAS")
        .text("NAME", "gr_lamplighter")
        .text("FNAM", name({"Lamplighter", "Allumeur de r\xE9verb\xE8res"}))
        .sub("DESC", prose({"Lamplighters keep the coastal beacons burning through storm and fog.",
                            "Les allumeurs entretiennent les feux de la c\xF4te malgr\xE9 la "
                            "temp\xEAte et le brouillard."}));
    // Each door record is placed twice, once on either side of the passage: this one by references
    // 1 and 4, the trapdoor by 5 and 10.
    plugin.record("DOOR")
        .text("NAME", "gr_lighthouse_door")
        .text("MODL", "tradorel\\lighthouse_door.nif")
        .text("FNAM", name({"Lighthouse Door", "Porte du phare"}));
    plugin.record("DOOR")
        .text("NAME", "gr_trapdoor")
        .text("MODL", "tradorel\\trapdoor.nif")
        .text("FNAM", name({"Trapdoor", "Trappe"}));
    plugin.object("CONT", "gr_sea_chest", name({"Sea Chest", "Coffre de marin"}));
    plugin.object("MISC", "gr_brass_key", name({"Brass Key", "Cl\xE9 de laiton"}));
    plugin.object("WEAP", "gr_driftwood_club",
                  name({"Driftwood Club", "Gourdin en bois flott\xE9"}));
    plugin.object("LIGH", "gr_signal_lantern", name({"Signal Lantern", "Lanterne de signal"}));
    plugin.object("BOOK", "gr_keepers_log", name({"Keeper's Log", "Journal du gardien"}))
        .sub("TEXT", prose({"<DIV ALIGN=\"LEFT\">Day 112. Fog again.<BR>\r\n"
                            "The lamp burned all night; the ferry came in safe.<BR>\r\n",
                            "<DIV ALIGN=\"LEFT\">Jour 112. Encore du brouillard.<BR>\r\n"
                            "La lanterne a br\xFBl\xE9 toute la nuit ; le bac est rentr\xE9 sans "
                            "encombre.<BR>\r\n"}));
    // A proper name stays as it is in French: no dictionary entry for it.
    plugin.object("NPC_", "gr_keeper", "Ilmeni Dralas")
        .text("RNAM", "Dark Elf")
        .text("CNAM", "gr_lamplighter")
        .sub("NPDT", le16(12) + std::string(6, '\0') + le32(40));
    // Race and class are written as ids, the same in both versions. NPDT comes to 2 + 6 + 4 = 12
    // bytes.
    plugin.object("NPC_", "gr_ferryman", name({"Old Ferryman", "Vieux passeur"}))
        .text("RNAM", "Dark Elf")
        .text("CNAM", "gr_lamplighter")
        .sub("NPDT", le16(8) + std::string(6, '\0') + le32(15));

    // Kept as a reference so that the placed objects go into this same record. Reference numbers
    // run on from cell to cell, 1 to 11, without repeating.
    RecordBuilder& rock = plugin.record("CELL");
    rock.text("NAME", name(kGullRock))
        .sub("DATA", cellData(false, -3, 7))
        .text("RGNN", "gull_coast_region");
    reference(rock, 1, "gr_lighthouse_door", name(kLighthouse));
    reference(rock, 2, "gr_ferryman");
    reference(rock, 3, "gr_sea_chest");
    // Open sea next to the rock: a cell without a name, nothing to translate.
    plugin.record("CELL")
        .text("NAME", "")
        .sub("DATA", cellData(false, -3, 6))
        .text("RGNN", "gull_coast_region");

    RecordBuilder& lighthouse = plugin.record("CELL");
    lighthouse.text("NAME", name(kLighthouse)).sub("DATA", cellData(true, 0, 0));
    reference(lighthouse, 4, "gr_lighthouse_door", {}, true); // back outside: no cell name
    reference(lighthouse, 5, "gr_trapdoor", name(kLampRoom));
    reference(lighthouse, 6, "gr_keeper");
    reference(lighthouse, 7, "gr_keepers_log");
    reference(lighthouse, 8, "gr_brass_key");
    reference(lighthouse, 9, "gr_driftwood_club");
    // The path grid belongs to the lighthouse by name, so it has to follow the cell's language.
    plugin.record("PGRD")
        .sub("DATA", le32(0) + le32(0) + le16(0) + le16(0))
        .text("NAME", name(kLighthouse));

    RecordBuilder& lampRoom = plugin.record("CELL");
    lampRoom.text("NAME", name(kLampRoom)).sub("DATA", cellData(true, 0, 0));
    reference(lampRoom, 10, "gr_trapdoor", name(kLighthouse));
    reference(lampRoom, 11, "gr_signal_lantern");

    // A line of dialogue belongs to the topic added before it, so the topic comes first.
    plugin.topic(name({"lighthouse", "phare"}));
    plugin.line("gr_info_lighthouse_1")
        .text("ANAM", name(kLighthouse))
        .sub("NAME", name({"This light has not failed in forty years. Mind the stairs to the "
                           "lamp room.",
                           "Cette lumi\xE8re n'a pas failli en quarante ans. Attention \xE0 "
                           "l'escalier de la salle de la lanterne."}))
        // Not said in the lamp room: the condition names the cell after its "0BLX0" prefix.
        .sub("SCVR", "0BLX0" + std::string(name(kLampRoom)))
        .sub("INTV", le32(0));
    // Patched only once all records are in, since bytes() gives the whole file. The author is the
    // same in both languages.
    return withHeaderTexts(
        plugin.bytes(), "Tradorel",
        prose({"A lighthouse on Gull Rock: the example plugin of Tradorel. Not meant for play.",
               "Un phare sur le Rocher-aux-Mouettes : le plugin d'exemple de Tradorel."}));
}

// The root is fixed at compile time by a macro, so the result does not depend on the directory the
// tests are run from.
std::filesystem::path examplesDir() {
    // This file is tests/cli/ExamplePlugin.cpp in the source tree.
    return std::filesystem::path(TRADOREL_SOURCE_DIR) / "examples";
}

} // namespace tradorel::test
