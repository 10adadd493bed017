/*
 * Data only, with no functions: constant tables that turn a record kind into a recipe for its
 * contents. The path through them starts at kFileOrder, whose category number indexes kShapes,
 * whose entry gives the tag, the model flag and a view of one of the part arrays. For example, the
 * CLAS section carries 22, and kShapes[22] is the CLAS shape pointing at kClassParts. The tables
 * are tied together by position alone, so moving a shape means renumbering its section too. Filler
 * kinds have no shape, just a tag and a weight at the same position in two parallel arrays.
 */
#pragma once

// The layouts of the records the generator writes: which subrecords follow the name of each
// named kind, with realistic sizes and counts, and the order of the kinds in a file.

#include "generator/PluginGenerator.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tradorel::gen {

// Decides how the size fields of a Part are to be read. In the tables below, Binary parts have one
// fixed size, Prose parts have a real range, and Id and Path parts carry 0, 0 because their length
// comes from the text, not from the table.
enum class Content { Binary, Id, Path, Prose };

// One kind of subrecord after the name: its tag, how many, how big, what it holds.
struct Part {
    // The same tag can mean different contents in different kinds: TEXT is Prose in BOOK but Path
    // in ALCH, and ENAM is Id in ARMO but 24 bytes of Binary in SPEL. Look a part up by its shape,
    // not by tag alone.
    std::string_view tag;
    // Bytes of one occurrence, not of all occurrences together. Entries are filled by position, so
    // swapped minimum and maximum values would still compile.
    std::uint16_t minSize;
    std::uint16_t maxSize;
    // A minimum of 0 makes the part optional; equal minimum and maximum fix the count.
    std::uint8_t minCount;
    // Eight bits hold at most 255; a larger constant in a table is a narrowing error at compile
    // time.
    std::uint8_t maxCount;
    Content content;
};

// The layout of a named object: NAME, MODL (when it has a model), FNAM, then its parts.
struct Shape {
    std::string_view tag;
    // False for spells, races, classes, signs, factions and regions, and for the two kinds built
    // apart.
    bool model;
    // A view that owns nothing. It stays valid because the arrays have static storage, and they
    // must be declared above kShapes. An empty span marks CELL and PGRD.
    std::span<const Part> parts;
};

inline constexpr Part kActivatorParts[] = {{"SCRI", 0, 0, 0, 1, Content::Id}};
inline constexpr Part kApparatusParts[] = {{"AADT", 16, 16, 1, 1, Content::Binary},
                                           {"ITEX", 0, 0, 1, 1, Content::Path},
                                           {"SCRI", 0, 0, 0, 1, Content::Id}};
// INDX and BNAM share the range 1 to 3 but are separate entries, with every INDX listed before the
// first BNAM.
inline constexpr Part kArmorParts[] = {{"AODT", 24, 24, 1, 1, Content::Binary},
                                       {"ITEX", 0, 0, 1, 1, Content::Path},
                                       {"INDX", 1, 1, 1, 3, Content::Binary},
                                       {"BNAM", 0, 0, 1, 3, Content::Id},
                                       {"ENAM", 0, 0, 0, 1, Content::Id}};
// The bulkiest text of any shape: one TEXT of 300 to 4000 bytes, against 600 at most for a race's
// DESC.
inline constexpr Part kBookParts[] = {{"BKDT", 20, 20, 1, 1, Content::Binary},
                                      {"ITEX", 0, 0, 1, 1, Content::Path},
                                      {"TEXT", 300, 4000, 1, 1, Content::Prose},
                                      {"SCRI", 0, 0, 0, 1, Content::Id}};
inline constexpr Part kClothingParts[] = {{"CTDT", 12, 12, 1, 1, Content::Binary},
                                          {"ITEX", 0, 0, 1, 1, Content::Path},
                                          {"INDX", 1, 1, 1, 2, Content::Binary},
                                          {"BNAM", 0, 0, 1, 2, Content::Id},
                                          {"ENAM", 0, 0, 0, 1, Content::Id}};
// The contents run from 8 bytes with no NPCO to 8 + 8 * 36 = 296 bytes with eight, subrecord
// headers not counted.
inline constexpr Part kContainerParts[] = {{"CNDT", 4, 4, 1, 1, Content::Binary},
                                           {"FLAG", 4, 4, 1, 1, Content::Binary},
                                           {"NPCO", 36, 36, 0, 8, Content::Binary}};
inline constexpr Part kDoorParts[] = {{"SCRI", 0, 0, 0, 1, Content::Id},
                                      {"SNAM", 0, 0, 1, 1, Content::Id},
                                      {"ANAM", 0, 0, 1, 1, Content::Id}};
inline constexpr Part kIngredientParts[] = {{"IRDT", 56, 56, 1, 1, Content::Binary},
                                            {"ITEX", 0, 0, 1, 1, Content::Path}};
// NPDT is 96 bytes here but 52 in kNpcParts, so the two entries cannot be shared.
inline constexpr Part kCreatureParts[] = {{"NPDT", 96, 96, 1, 1, Content::Binary},
                                          {"FLAG", 4, 4, 1, 1, Content::Binary},
                                          {"NPCO", 36, 36, 0, 4, Content::Binary},
                                          {"AIDT", 12, 12, 1, 1, Content::Binary},
                                          {"AI_W", 14, 14, 0, 1, Content::Binary}};
inline constexpr Part kSpellParts[] = {{"SPDT", 12, 12, 1, 1, Content::Binary},
                                       {"ENAM", 24, 24, 1, 4, Content::Binary}};
// TEXT holds a path here, so it has no size range, unlike the book's TEXT.
inline constexpr Part kPotionParts[] = {{"ALDT", 12, 12, 1, 1, Content::Binary},
                                        {"ENAM", 24, 24, 1, 3, Content::Binary},
                                        {"TEXT", 0, 0, 1, 1, Content::Path}};
inline constexpr Part kLightParts[] = {{"LHDT", 24, 24, 1, 1, Content::Binary},
                                       {"ITEX", 0, 0, 0, 1, Content::Path},
                                       {"SNAM", 0, 0, 0, 1, Content::Id}};
inline constexpr Part kLockpickParts[] = {{"LKDT", 16, 16, 1, 1, Content::Binary},
                                          {"ITEX", 0, 0, 1, 1, Content::Path}};
inline constexpr Part kMiscParts[] = {{"MCDT", 12, 12, 1, 1, Content::Binary},
                                      {"ITEX", 0, 0, 1, 1, Content::Path},
                                      {"SCRI", 0, 0, 0, 1, Content::Id}};
inline constexpr Part kProbeParts[] = {{"PBDT", 16, 16, 1, 1, Content::Binary},
                                       {"ITEX", 0, 0, 1, 1, Content::Path}};
inline constexpr Part kRepairParts[] = {{"RIDT", 16, 16, 1, 1, Content::Binary},
                                        {"ITEX", 0, 0, 1, 1, Content::Path}};
inline constexpr Part kWeaponParts[] = {{"WPDT", 32, 32, 1, 1, Content::Binary},
                                        {"ITEX", 0, 0, 1, 1, Content::Path},
                                        {"ENAM", 0, 0, 0, 1, Content::Id}};
// Binary contents range from 52 + 4 + 12 = 68 bytes to 68 + 10 * 36 + 6 * 32 + 14 = 634 bytes,
// before headers and the id strings.
inline constexpr Part kNpcParts[] = {
    {"RNAM", 0, 0, 1, 1, Content::Id},       {"CNAM", 0, 0, 1, 1, Content::Id},
    {"ANAM", 0, 0, 0, 1, Content::Id},       {"BNAM", 0, 0, 1, 1, Content::Id},
    {"KNAM", 0, 0, 1, 1, Content::Id},       {"NPDT", 52, 52, 1, 1, Content::Binary},
    {"FLAG", 4, 4, 1, 1, Content::Binary},   {"NPCO", 36, 36, 0, 10, Content::Binary},
    {"NPCS", 32, 32, 0, 6, Content::Binary}, {"AIDT", 12, 12, 1, 1, Content::Binary},
    {"AI_W", 14, 14, 0, 1, Content::Binary}};
inline constexpr Part kRaceParts[] = {{"RADT", 140, 140, 1, 1, Content::Binary},
                                      {"NPCS", 32, 32, 0, 6, Content::Binary},
                                      {"DESC", 100, 600, 1, 1, Content::Prose}};
inline constexpr Part kClassParts[] = {{"CLDT", 60, 60, 1, 1, Content::Binary},
                                       {"DESC", 100, 400, 1, 1, Content::Prose}};
inline constexpr Part kSignParts[] = {{"TNAM", 0, 0, 1, 1, Content::Path},
                                      {"DESC", 50, 200, 1, 1, Content::Prose},
                                      {"NPCS", 32, 32, 1, 4, Content::Binary}};
// The ten RNAM parts are fixed in number and size, 320 bytes in total, whereas RNAM in kNpcParts
// is a single id.
inline constexpr Part kFactionParts[] = {{"RNAM", 32, 32, 10, 10, Content::Binary},
                                         {"FADT", 240, 240, 1, 1, Content::Binary},
                                         {"ANAM", 0, 0, 0, 3, Content::Id},
                                         {"INTV", 4, 4, 0, 3, Content::Binary}};
// SNAM is 33 bytes of Binary here, while doors and lights use the same tag for an id.
inline constexpr Part kRegionParts[] = {{"WEAT", 8, 8, 1, 1, Content::Binary},
                                        {"BNAM", 0, 0, 0, 1, Content::Id},
                                        {"CNAM", 4, 4, 1, 1, Content::Binary},
                                        {"SNAM", 33, 33, 0, 6, Content::Binary}};

// Indexed by category; cells and path grids are built apart.
inline constexpr Shape kShapes[kCategoryCount] = {
    {"CELL", false, {}},
    {"REGN", false, kRegionParts},
    {"PGRD", false, {}},
    {"ACTI", true, kActivatorParts},
    {"APPA", true, kApparatusParts},
    {"ARMO", true, kArmorParts},
    {"BOOK", true, kBookParts},
    {"CLOT", true, kClothingParts},
    {"CONT", true, kContainerParts},
    {"DOOR", true, kDoorParts},
    {"INGR", true, kIngredientParts},
    {"CREA", true, kCreatureParts},
    {"SPEL", false, kSpellParts},
    {"ALCH", true, kPotionParts},
    {"LIGH", true, kLightParts},
    {"LOCK", true, kLockpickParts},
    {"MISC", true, kMiscParts},
    {"PROB", true, kProbeParts},
    {"REPA", true, kRepairParts},
    {"WEAP", true, kWeaponParts},
    {"NPC_", true, kNpcParts},
    {"RACE", false, kRaceParts},
    {"CLAS", false, kClassParts},
    {"BSGN", false, kSignParts},
    {"FACT", false, kFactionParts},
};

// Record kinds in the order the game's masters list them. Named kinds carry their category.
struct Section {
    std::string_view tag;
    // Check for -1 before indexing kShapes with it.
    int category; // -1 for kinds without a tab
};

// Each of the 25 categories appears exactly once, and its tag equals the tag of kShapes at that
// number. The kinds with -1 include all eight filler tags as well as GMST, SKIL, SCPT, LAND and
// DIAL.
inline constexpr Section kFileOrder[] = {
    {"GMST", -1}, {"GLOB", -1}, {"CLAS", 22}, {"FACT", 24}, {"RACE", 21}, {"SOUN", -1},
    {"SKIL", -1}, {"SCPT", -1}, {"REGN", 1},  {"BSGN", 23}, {"LTEX", -1}, {"STAT", -1},
    {"DOOR", 9},  {"MISC", 16}, {"WEAP", 19}, {"CONT", 8},  {"SPEL", 12}, {"CREA", 11},
    {"BODY", -1}, {"LIGH", 14}, {"NPC_", 20}, {"ARMO", 5},  {"CLOT", 7},  {"REPA", 18},
    {"ACTI", 3},  {"APPA", 4},  {"LOCK", 15}, {"PROB", 17}, {"INGR", 10}, {"BOOK", 6},
    {"ALCH", 13}, {"LEVI", -1}, {"LEVC", -1}, {"CELL", 0},  {"LAND", -1}, {"PGRD", 2},
    {"SNDG", -1}, {"DIAL", -1},
};

// Filler kinds and their shares of the records left over.
inline constexpr std::string_view kFillerTags[] = {"STAT", "SOUN", "BODY", "LEVI",
                                                   "LEVC", "LTEX", "GLOB", "SNDG"};
// Must keep the length and order of kFillerTags. The weights are relative and need not reach 100:
// they add up to 90, so STAT gets 60 / 90, two thirds. With Random::weighted, a draw of 70 loses
// 60, 4 and 4, leaving 2, which is below 10 and selects LEVI.
inline constexpr std::uint32_t kFillerWeights[] = {60, 4, 4, 10, 5, 2, 3, 2};

} // namespace tradorel::gen
