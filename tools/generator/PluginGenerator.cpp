/*
 * Builds a synthetic game plugin and the dictionary files that go with it, and records which
 * translation marker each generated name should get. Record counts, name pools and cells are
 * planned first; the sections are then written in kFileOrder, each record drawing its names and
 * references from those plans. The home files come last, from the same pools, so names in the
 * plugin and pairs in the dictionaries agree. A single random stream, started from the seed, feeds
 * each step, so adding, removing or moving a draw changes the output that follows it. The result
 * is held in memory until writeData puts it on disk.
 */
#include "generator/PluginGenerator.h"

#include "generator/Encoding.h"
#include "generator/Names.h"
#include "generator/Random.h"
#include "generator/RecordShapes.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tradorel::gen {

// The position in this list is the category index used by the weights, pools, object counts and
// kShapes, so reordering it means changing those and the constants below together.
const std::array<const char*, kCategoryCount> kCategoryTags = {
    "CELL", "REGN", "PGRD", "ACTI", "APPA", "ARMO", "BOOK", "CLOT", "CONT",
    "DOOR", "INGR", "CREA", "SPEL", "ALCH", "LIGH", "LOCK", "MISC", "PROB",
    "REPA", "WEAP", "NPC_", "RACE", "CLAS", "BSGN", "FACT"};

namespace {

// These are positions in kCategoryTags; for instance NPC_ stands at index 20. They must follow any
// change to that list.
constexpr int kCell = 0;
constexpr int kRegion = 1;
constexpr int kPathGrid = 2;
constexpr int kDoor = 9;
constexpr int kCreature = 11;
constexpr int kNpc = 20;
constexpr int kRace = 21;
constexpr int kFaction = 24;

constexpr std::size_t kObjectNameLimit = 31; // longest name the game keeps for an object
// Applies to region names as well as cell names, see nameLimit().
constexpr std::size_t kCellNameLimit = 63;
constexpr std::size_t kSettingTextLimit = 120;

// How common each object kind is among named records (index = category); NPCs lead, as in the
// game's masters. Cells, regions and path grids are counted apart.
constexpr std::array<std::uint32_t, kCategoryCount> kObjectWeights = {
    0, 0, 0, 6, 2, 6, 6, 6, 6, 5, 3, 6, 6, 4, 4, 1, 10, 1, 1, 6, 18, 1, 2, 1, 1};

// Share of each category among the new pairs of the external database.
constexpr std::array<std::uint32_t, kCategoryCount> kExternalWeights = {
    20, 1, 0, 6, 2, 6, 6, 6, 6, 5, 3, 6, 6, 4, 4, 1, 10, 1, 1, 6, 18, 1, 2, 1, 1};

// Chances (percent, cumulative) of where a drawn name comes from; the rest are new names.
constexpr std::uint32_t kDictionaryEnglish = 35;
// Being cumulative, each bound must be at least as large as the one before: French dictionary
// names take draws 35 to 44, ten percent.
constexpr std::uint32_t kDictionaryFrench = 45;
constexpr std::uint32_t kExternalEnglish = 50;
constexpr std::uint32_t kExternalFrench = 52;

// Accented letters are single bytes in hex escapes, not UTF-8. An escape takes in every hex digit
// after it, which is why "S\xE9" is split off before "curit": the c would otherwise join the
// escape. Keep 27 entries, the same number planCounts() uses as its cap for SKIL records.
constexpr std::string_view kSkillNames[27][2] = {
    {"Block", "Blocage"},
    {"Armorer", "Armurier"},
    {"Medium Armor", "Armure moyenne"},
    {"Heavy Armor", "Armure lourde"},
    {"Blunt Weapon", "Arme contondante"},
    {"Long Blade", "Lame longue"},
    {"Axe", "Hache"},
    {"Spear", "Lance"},
    {"Athletics", "Athl\xE9tisme"},
    {"Enchant", "Enchantement"},
    {"Destruction", "Destruction"},
    {"Alteration", "Alt\xE9ration"},
    {"Illusion", "Illusion"},
    {"Conjuration", "Invocation"},
    {"Mysticism", "Mysticisme"},
    {"Restoration", "Gu\xE9rison"},
    {"Alchemy", "Alchimie"},
    {"Unarmored", "Combat sans armure"},
    {"Security", "S\xE9"
                 "curit\xE9"},
    {"Sneak", "Discr\xE9tion"},
    {"Acrobatics", "Acrobatie"},
    {"Light Armor", "Armure l\xE9g\xE8re"},
    {"Short Blade", "Lame courte"},
    {"Marksman", "Tireur d'\xE9lite"},
    {"Mercantile", "Marchandage"},
    {"Speechcraft", "\xC9loquence"},
    {"Hand-to-hand", "Mains nues"},
};

// Must be used for every name made for a category, dictionary and external pairs included, because
// drawName() copies those texts into records unchanged.
std::size_t nameLimit(int category) {
    return category == kCell || category == kRegion ? kCellNameLimit : kObjectNameLimit;
}

// Changes ASCII capitals only, so the underscore of "NPC_" stays and ids of that kind look like
// "npc__7", with two underscores. anyId() callers pass the lowered tag to get the same form.
std::string lowerTag(std::string_view tag) {
    std::string out(tag);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// "CELL" -> "Celldata.dat", "NPC_" -> "Npc_data.dat".
std::string dictionaryFileName(std::string_view tag) {
    std::string name = lowerTag(tag);
    // Needs a tag that starts with a letter; the arithmetic would turn any other character into a
    // wrong one.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + "data.dat";
}

// Splits `total` in proportion to `weights`, the remainder going to the heaviest entries.
std::array<std::int32_t, kCategoryCount>
proportional(std::int32_t total, const std::array<std::uint32_t, kCategoryCount>& weights) {
    // The sum must not be zero, as it is the divisor below.
    const std::uint64_t sum = std::accumulate(weights.begin(), weights.end(), std::uint64_t{0});
    std::array<std::int32_t, kCategoryCount> shares{};
    std::int32_t given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Rounds down, after multiplying in 64 bits so that a large total cannot overflow. With a
        // weight sum of 102, a total of 5030 and a weight of 6 this gives 295.
        shares[i] = static_cast<std::int32_t>(static_cast<std::uint64_t>(total) * weights[i] / sum);
        given += shares[i];
    }
    // max_element returns the first of equal maxima, so one entry takes the whole remainder and
    // the shares add up to exactly `total`. For kObjectWeights that is NPC_, for kExternalWeights
    // CELL.
    const auto heaviest = static_cast<std::size_t>(
        std::max_element(weights.begin(), weights.end()) - weights.begin());
    shares[heaviest] += total - given;
    return shares;
}

// A name together with the marker a translation lookup is expected to give it. The two are decided
// at the same moment in drawName() and must travel together, or the expected counts drift from the
// plugin.
struct DrawnName {
    std::string text;
    ExpectedMarker marker;
};

// A category's names: the dictionary's pairs (first occurrences, in file order, and whether the
// external database gives the English text another translation) and the database's own pairs.
struct Pool {
    std::vector<NamePair> dictionary;
    // Runs parallel to `dictionary`, one flag for each pair.
    std::vector<bool> overridden;
    std::vector<NamePair> duplicates; // same English as an earlier pair, later in the file
    std::vector<NamePair> external;
    // Kept apart from `external` so that drawName() does not pick them there; their English text
    // reaches the plugin through `dictionary`, with the External marker.
    std::vector<NamePair> overrides;
};

// Cells are decided before any record is written, so that doors, travel services, path grids and
// dialogue can name them whatever the section order.
struct PlannedCell {
    std::string name; // empty for an unnamed exterior cell
    ExpectedMarker marker = ExpectedMarker::None;
    bool interior = true;
};

// Good for a single run(): the counters and plans are never reset, and the result is moved out at
// the end.
class Generator {
  public:
    explicit Generator(const GeneratorOptions& options)
        : options_(options), random_(options.seed), names_(random_) {}

    GeneratedData run();

  private:
    void planCounts();
    void buildPools();
    void planCells();
    void emitSection(const Section& section);
    void finish(RecordWriter& record);

    DrawnName drawName(int category);
    std::string cellReference();
    std::string anyId(std::string_view kind, std::int32_t count);
    std::string partData(const Part& part, std::string_view id);
    // To be called once for each name written that should appear as a row, with the category whose
    // tab shows it. Path grids therefore count under their own category even when the name comes
    // from a cell.
    void count(int category, ExpectedMarker marker) {
        ++data_.stats
              .expectedRows[static_cast<std::size_t>(category)][static_cast<std::size_t>(marker)];
    }

    void emitHeader();
    void emitObject(int category, std::int32_t serial);
    void emitCell(const PlannedCell& cell, std::int32_t serial);
    void emitPathGrid(std::int32_t serial);
    void emitGameSetting(std::int32_t serial);
    void emitSkill(std::int32_t index);
    void emitScript(std::int32_t serial);
    void emitLand(std::int32_t serial);
    void emitDialogue(std::int32_t serial, std::int32_t responses);
    void emitInfo(std::int32_t serial);
    void emitFiller(std::string_view tag, std::int32_t serial);

    void writeHomeFiles();

    GeneratorOptions options_;
    // Must stay declared before names_, which is constructed from it; members are initialised in
    // declaration order.
    Random random_;
    NameFactory names_;
    GeneratedData data_;
    // Counts every record appended to the plugin, header included, for the final check in run().
    std::int32_t emitted_ = 0;

    std::array<std::int32_t, kCategoryCount> objects_{};
    std::map<std::string, std::int32_t, std::less<>> others_; // records of kinds without a tab
    // One entry per DIAL record; the entries add up to the number of INFO records.
    std::vector<std::int32_t> responsesPerTopic_;

    std::array<Pool, kCategoryCount> pools_;
    std::vector<NamePair> settings_;
    std::vector<PlannedCell> cells_;
    // May hold the same name twice, since drawName() can pick one dictionary pair for several
    // cells.
    std::vector<std::string> namedCells_; // names of the plugin's named cells, as in the plugin
};

// The order is fixed: the pools are needed to name the cells, and the cells are needed by the
// records that refer to them.
GeneratedData Generator::run() {
    // Small counts round down to nothing. At 500 there are still 16 cells, 8 path grids and 5
    // topics, but below 100 there would be no topic for planCounts() to give the responses to.
    if (options_.records < 500) {
        throw std::invalid_argument("at least 500 records are needed");
    }
    planCounts();
    buildPools();
    planCells();
    // An estimate of 512 bytes a record to save reallocations; the string still grows if the
    // records turn out larger.
    data_.plugin.reserve(static_cast<std::size_t>(options_.records) * 512);
    emitHeader();
    for (const Section& section : kFileOrder) {
        emitSection(section);
    }
    // The header already states the number of records, so the total has to be exact. A kind that
    // was given a count but has no section in kFileOrder, or has two, shows up here.
    if (emitted_ != options_.records) {
        throw std::logic_error("record count mismatch");
    }
    // Comes after the plugin because it draws from the same random stream; moving it up would
    // change the plugin made from a given seed.
    writeHomeFiles();
    // data_ is a member, so without the move the whole plugin would be copied.
    return std::move(data_);
}

// Divides the requested total among the record kinds. For 10000 records: 2000 objects (333 cells,
// 166 path grids, 20 regions and 1481 others), 2952 records of the fixed kinds, the header, and
// 5047 fillers.
void Generator::planCounts() {
    const std::int32_t n = options_.records;
    objects_[kCell] = n / 30;
    objects_[kPathGrid] = n / 60;
    objects_[kRegion] = std::max(1, n / 500);
    // What is left of the fifth set aside for objects. The three kinds subtracted here have weight
    // 0 in kObjectWeights, so the loop below does not add to them.
    const std::int32_t namedObjects =
        n / 5 - objects_[kCell] - objects_[kPathGrid] - objects_[kRegion];
    for (std::int32_t i = 0; i < namedObjects; ++i) {
        ++objects_[random_.weighted(kObjectWeights)];
    }
    others_["GMST"] = n / 70;
    // Capped at 27 because emitSkill() uses the serial as the skill's index, 0 to 26.
    others_["SKIL"] = std::min(27, n / 1000);
    others_["DIAL"] = n / 100;
    others_["INFO"] = n / 4;
    others_["LAND"] = n / 100;
    others_["SCPT"] = n / 100;

    std::int32_t used = 1; // the header record
    for (std::int32_t objects : objects_) {
        used += objects;
    }
    for (const auto& [tag, records] : others_) {
        used += records;
    }
    // The kinds above take about half of the records, so this stays positive; it absorbs all
    // rounding and makes the sum exactly n.
    const std::int32_t filler = n - used;
    for (std::int32_t i = 0; i < filler; ++i) {
        ++others_[std::string(kFillerTags[random_.weighted(kFillerWeights)])];
    }

    // Each topic gets at least one response, the rest spread at random.
    responsesPerTopic_.assign(static_cast<std::size_t>(others_["DIAL"]), 1);
    // Starts at the number of topics because each already has one response. With 5 topics and 125
    // responses, 120 are spread here.
    for (std::int32_t i = others_["DIAL"]; i < others_["INFO"]; ++i) {
        ++responsesPerTopic_[random_.index(responsesPerTopic_.size())];
    }
}

// Makes the pairs that the plugin's names are drawn from and that writeHomeFiles() later stores.
// For 10000 records there are 6000 dictionary pairs (150 settings, 800 cells, 20 regions, 5030 for
// the other kinds) and 1000 external ones.
void Generator::buildPools() {
    const std::int32_t n = options_.records;
    const std::int32_t settingPairs = n * 15 / 1000;
    std::array<std::uint32_t, kCategoryCount> weights = kObjectWeights;
    // Cells, regions and settings are subtracted first, so the total stays at six tenths of n once
    // their own sizes are filled in below. Path grids have weight 0 and get no dictionary.
    std::array<std::int32_t, kCategoryCount> sizes =
        proportional(n * 6 / 10 - settingPairs - n * 8 / 100 - std::max(5, n / 500), weights);
    sizes[kCell] = n * 8 / 100;
    sizes[kRegion] = std::max(5, n / 500);

    for (int category = 0; category < kCategoryCount; ++category) {
        Pool& pool = pools_[static_cast<std::size_t>(category)];
        const std::int32_t size = sizes[static_cast<std::size_t>(category)];
        // One pair in a hundred repeats an English name. They are part of `size`, so a pool of 800
        // has 792 distinct entries and 8 repeats.
        const std::int32_t duplicates = size / 100;
        for (std::int32_t i = 0; i < size - duplicates; ++i) {
            pool.dictionary.push_back(names_.fresh(kCategoryTags[category], nameLimit(category)));
        }
        pool.overridden.assign(pool.dictionary.size(), false);
        for (std::int32_t i = 0; i < duplicates; ++i) {
            // Only the French text is new. drawName() never uses these pairs; they only put a
            // second translation of a known name later in the file.
            pool.duplicates.push_back(
                {random_.pick(pool.dictionary).english,
                 names_.freshFrench(kCategoryTags[category], nameLimit(category))});
        }
        data_.stats.dictionaryPairs += size;
    }
    for (std::int32_t i = 0; i < settingPairs; ++i) {
        settings_.push_back(names_.fresh("GMST", kSettingTextLimit));
    }
    data_.stats.dictionaryPairs += settingPairs;

    // The external database: the placeholder pair, then per category new pairs and pairs that
    // translate a dictionary's English name otherwise (the database is searched first).
    const std::int32_t externalPairs = n / 10;
    const std::int32_t overrides = externalPairs * 5 / 100;
    // The 1 is the placeholder pair written by writeHomeFiles(). For 10000 records: 1 + 949 new
    // pairs + 50 overrides = 1000.
    const std::array<std::int32_t, kCategoryCount> shares =
        proportional(externalPairs - 1 - overrides, kExternalWeights);
    for (int category = 0; category < kCategoryCount; ++category) {
        Pool& pool = pools_[static_cast<std::size_t>(category)];
        for (std::int32_t i = 0; i < shares[static_cast<std::size_t>(category)]; ++i) {
            pool.external.push_back(names_.fresh(kCategoryTags[category], nameLimit(category)));
        }
    }
    // The counter moves only when an override is made, so a rejected draw is repeated and the
    // planned number is always reached. This ends because overrides are far fewer than dictionary
    // entries: 50 against nearly 6000 for 10000 records.
    for (std::int32_t i = 0; i < overrides;) {
        const int category = static_cast<int>(random_.weighted(kExternalWeights));
        Pool& pool = pools_[static_cast<std::size_t>(category)];
        if (pool.dictionary.empty()) {
            continue;
        }
        const std::size_t entry = random_.index(pool.dictionary.size());
        // An entry is overridden once at most; a second override would put two external
        // translations of one English name in the database.
        if (pool.overridden[entry]) {
            continue;
        }
        pool.overridden[entry] = true;
        pool.overrides.push_back(
            {pool.dictionary[entry].english,
             names_.freshFrench(kCategoryTags[category], nameLimit(category))});
        ++i;
    }
    data_.stats.externalPairs = externalPairs;
}

// Picks a name and works out its marker from the pool it came from. An empty pool is passed over
// and the name is then made new, with no marker expected.
DrawnName Generator::drawName(int category) {
    const Pool& pool = pools_[static_cast<std::size_t>(category)];
    // Draws 0 to 34 give a dictionary's English name, 35 to 44 its French one, 45 to 49 external
    // English, 50 and 51 external French, and 52 to 99 a new name.
    const std::uint32_t draw = random_.below(100);
    if (draw < kDictionaryFrench && !pool.dictionary.empty()) {
        const std::size_t entry = random_.index(pool.dictionary.size());
        const NamePair& pair = pool.dictionary[entry];
        if (draw < kDictionaryEnglish) {
            // The external database is searched first, so an overridden English name counts as
            // External although it was picked from the dictionary.
            return {pair.english,
                    pool.overridden[entry] ? ExpectedMarker::External : ExpectedMarker::Dictionary};
        }
        // A French name equal to its English one is also the key of the database's pair.
        const bool externalFirst = pool.overridden[entry] && pair.french == pair.english;
        return {pair.french, externalFirst ? ExpectedMarker::External : ExpectedMarker::Dictionary};
    }
    if (draw >= kDictionaryFrench && draw < kExternalFrench && !pool.external.empty()) {
        const NamePair& pair = random_.pick(pool.external);
        return {draw < kExternalEnglish ? pair.english : pair.french, ExpectedMarker::External};
    }
    return {names_.fresh(kCategoryTags[category], nameLimit(category)).english,
            ExpectedMarker::None};
}

// Seven cells in ten are interiors, which always get a name; half of the exteriors stay unnamed.
// About 85 percent of the cells are therefore named.
void Generator::planCells() {
    for (std::int32_t i = 0; i < objects_[kCell]; ++i) {
        PlannedCell cell;
        cell.interior = !random_.percent(30);
        if (cell.interior || random_.percent(50)) {
            DrawnName name = drawName(kCell);
            cell.name = std::move(name.text);
            cell.marker = name.marker;
            // The text has already been moved into the cell, so the copy must be taken from there
            // and not from `name`.
            namedCells_.push_back(cell.name);
        }
        cells_.push_back(std::move(cell));
    }
}

// A cell named by a door, a travel service or a line of dialogue: mostly a cell of the plugin,
// sometimes one of the game's (in the cell dictionary), sometimes one nobody knows.
std::string Generator::cellReference() {
    // Draws 0 to 84 take a cell of the plugin, 85 to 94 one from the dictionary, 95 to 99 a new
    // name. Without named cells the first range falls through to the dictionary.
    const std::uint32_t draw = random_.below(100);
    if (draw < 85 && !namedCells_.empty()) {
        return random_.pick(namedCells_);
    }
    if (draw < 95 && !pools_[kCell].dictionary.empty()) {
        return random_.pick(pools_[kCell].dictionary).english;
    }
    return names_.fresh("CELL", kCellNameLimit).english;
}

// Gives kind_0 to kind_(count - 1), the form emitObject() and emitFiller() use for their ids, so
// the reference meets an existing record if `count` is the number of that kind. A count of 0 is
// raised to 1 to keep the range valid; the id then names no record.
std::string Generator::anyId(std::string_view kind, std::int32_t count) {
    return std::string(kind) + "_" +
           std::to_string(
               random_.below(static_cast<std::uint32_t>(std::max<std::int32_t>(count, 1))));
}

std::string Generator::partData(const Part& part, std::string_view id) {
    switch (part.content) {
    case Content::Binary:
        return random_.bytes(static_cast<std::size_t>(random_.between(part.minSize, part.maxSize)));
    case Content::Id:
        // The zero is added here because emitObject() writes these bytes with sub(). It has to be
        // appended as a character: a zero inside a literal would be lost when the literal is
        // converted to a string.
        return anyId("gen", 4000) + '\0';
    case Content::Path:
        return "gen\\" + std::string(id) + ".tga" + '\0';
    case Content::Prose:
        return names_.prose(static_cast<std::size_t>(random_.between(part.minSize, part.maxSize)));
    }
    return {};
}

// Common end of every record but the header: appends it, with the 0x400 flag on about 2 percent,
// and counts it. Calling it twice or not at all for a record makes run() throw.
void Generator::finish(RecordWriter& record) {
    record.appendTo(data_.plugin, random_.percent(2) ? 0x400u : 0u);
    ++emitted_;
}

void Generator::emitHeader() {
    std::string hedr = float32(1.3f);
    hedr += le32(options_.master ? 1 : 0); // the file type: 1 for a master
    hedr += fixedText("Tradorel test data", 32);
    hedr += fixedText("Generated plugin for load and save measurements (seed " +
                          std::to_string(options_.seed) + ").",
                      256);
    // The header does not count itself.
    hedr += le32(static_cast<std::uint32_t>(options_.records - 1));
    RecordWriter header("TES3");
    header.sub("HEDR", hedr);
    header.text("MAST", "Morrowind.esm");
    header.sub("DATA", le32(79837557) + le32(0));
    // Appended directly instead of through finish(), which might set the random flag; the count is
    // therefore raised by hand.
    header.appendTo(data_.plugin);
    ++emitted_;
    ++data_.stats.recordsByTag["TES3"];
}

// The category decides first; the tag only matters for kinds with a negative category. Kinds
// without an emitter of their own end up in emitFiller().
void Generator::emitSection(const Section& section) {
    const std::string tag(section.tag);
    if (section.category == kCell) {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            emitCell(cells_[i], static_cast<std::int32_t>(i));
        }
    } else if (section.category == kPathGrid) {
        for (std::int32_t i = 0; i < objects_[kPathGrid]; ++i) {
            emitPathGrid(i);
        }
    } else if (section.category >= 0) {
        for (std::int32_t i = 0; i < objects_[static_cast<std::size_t>(section.category)]; ++i) {
            emitObject(section.category, i);
        }
    } else if (tag == "DIAL") {
        // Runs on across topics so that response ids stay unique. With responses {3, 2}, topic 0
        // is followed by infos 0 to 2 and topic 1 by infos 3 and 4. INFO must not have its own
        // section, or its records would be written again as fillers.
        std::int32_t info = 0;
        for (std::size_t topic = 0; topic < responsesPerTopic_.size(); ++topic) {
            emitDialogue(static_cast<std::int32_t>(topic), responsesPerTopic_[topic]);
            for (std::int32_t k = 0; k < responsesPerTopic_[topic]; ++k) {
                emitInfo(info++);
            }
        }
    } else {
        const auto found = others_.find(tag);
        // A filler kind that was never drawn has no entry, which means no records.
        const std::int32_t records = found == others_.end() ? 0 : found->second;
        for (std::int32_t i = 0; i < records; ++i) {
            if (tag == "GMST") {
                emitGameSetting(i);
            } else if (tag == "SKIL") {
                emitSkill(i);
            } else if (tag == "SCPT") {
                emitScript(i);
            } else if (tag == "LAND") {
                emitLand(i);
            } else {
                emitFiller(tag, i);
            }
        }
    }
}

// Writes id, model, name and then the parts listed in the kind's shape. Each record is counted
// exactly once, either under the marker of its name or as Nameless.
void Generator::emitObject(int category, std::int32_t serial) {
    const Shape& shape = kShapes[category];
    const std::string id = lowerTag(shape.tag) + "_" + std::to_string(serial);
    RecordWriter record(shape.tag);
    record.text("NAME", id);
    if (shape.model) {
        record.text("MODL", "gen\\" + id + ".nif");
    }
    if (random_.percent(3)) {
        // Nothing to translate: no FNAM, or an empty one.
        if (random_.percent(50)) {
            record.text("FNAM", "");
        }
        count(category, ExpectedMarker::Nameless);
    } else {
        DrawnName name = drawName(category);
        record.text("FNAM", name.text);
        count(category, name.marker);
    }
    for (const Part& part : shape.parts) {
        const std::int32_t times = random_.between(part.minCount, part.maxCount);
        for (std::int32_t k = 0; k < times; ++k) {
            record.sub(part.tag, partData(part, id));
        }
    }
    if (category == kNpc && random_.percent(10)) {
        // Travel services name their destination cells.
        const std::int32_t destinations = random_.between(1, 4);
        for (std::int32_t k = 0; k < destinations; ++k) {
            // Each DODT is followed by the DNAM that names its cell, so the two must be written as
            // a pair.
            record.sub("DODT", random_.bytes(24));
            record.text("DNAM", cellReference());
            ++data_.stats.travelDestinations;
        }
    }
    finish(record);
    ++data_.stats.recordsByTag[std::string(shape.tag)];
}

// Writes the cell's own fields and then its references. NAME and DATA occur in both parts: before
// the first FRMR they belong to the cell, after it to the reference.
void Generator::emitCell(const PlannedCell& cell, std::int32_t serial) {
    RecordWriter record("CELL");
    record.text("NAME", cell.name);
    // Lays the serials out in rows of 64, so no two cells share a position: serial 0 is at (-32,
    // -32), serial 70 at (-26, -31).
    const std::int32_t x = serial % 64 - 32;
    const std::int32_t y = serial / 64 - 32;
    record.sub("DATA", le32(cell.interior ? 1u : 0u) + le32(static_cast<std::uint32_t>(x)) +
                           le32(static_cast<std::uint32_t>(y)));
    if (cell.interior) {
        record.sub("AMBI", random_.bytes(16));
        record.sub("WHGT", float32(0.0f));
    } else {
        record.text("RGNN", anyId("regn", objects_[kRegion]));
        record.sub("NAM5", random_.bytes(4));
    }
    // An unnamed exterior still gets an empty NAME above but no expected row.
    if (!cell.name.empty()) {
        count(kCell, cell.marker);
    }

    // The number keeps rising from the things to the doors, so it is unique within the cell.
    std::int32_t reference = 0;
    const std::int32_t things = random_.between(5, 30);
    for (std::int32_t k = 0; k < things; ++k) {
        record.sub("FRMR", le32(static_cast<std::uint32_t>(++reference)));
        record.text("NAME", anyId("stat", others_["STAT"]));
        if (random_.percent(10)) {
            record.sub("XSCL", float32(1.25f));
        }
        record.sub("DATA", random_.bytes(24));
    }
    // An interior has at least one door, an exterior may have none.
    const std::int32_t doors = cell.interior ? random_.between(1, 4) : random_.between(0, 2);
    for (std::int32_t k = 0; k < doors; ++k) {
        record.sub("FRMR", le32(static_cast<std::uint32_t>(++reference)));
        record.text("NAME", anyId("door", objects_[kDoor]));
        record.sub("DODT", random_.bytes(24));
        if (random_.percent(80)) { // a door to the outside names no cell
            record.text("DNAM", cellReference());
            ++data_.stats.doorDestinations;
        }
        record.sub("DATA", random_.bytes(24));
    }
    finish(record);
    ++data_.stats.recordsByTag["CELL"];
}

// Path grids have no dictionary of their own; their names are borrowed from cells and regions, and
// the expected marker comes along with the name.
void Generator::emitPathGrid(std::int32_t serial) {
    const std::int32_t points = random_.between(0, 60);
    RecordWriter record("PGRD");
    // The number of points sits in the upper 16 bits: 5 points give 512 + 5 * 65536 = 328192. It
    // must match the sizes of PGRP and PGRC below.
    record.sub("DATA", le32(static_cast<std::uint32_t>(serial % 64)) + le32(0) +
                           le32(512u | (static_cast<std::uint32_t>(points) << 16)));
    // Draws 0 to 79 take a planned cell, whose name may be empty, 80 to 89 a region name and 95 to
    // 99 a cell name that need not belong to the plugin. Draws 90 to 94 leave the grid nameless.
    const std::uint32_t draw = random_.below(100);
    DrawnName name{"", ExpectedMarker::Nameless};
    if (draw < 80 && !cells_.empty()) {
        const PlannedCell& cell = random_.pick(cells_);
        if (!cell.name.empty()) {
            name = {cell.name, cell.marker};
        }
    } else if (draw < 90) {
        name = drawName(kRegion); // exterior grids carry region names: the second lookup
    } else if (draw >= 95) {
        name = drawName(kCell);
    }
    record.text("NAME", name.text);
    count(kPathGrid, name.marker);
    if (points > 0) {
        record.sub("PGRP", random_.bytes(static_cast<std::size_t>(points) * 16));
        record.sub("PGRC", random_.bytes(static_cast<std::size_t>(points) * 8));
    }
    finish(record);
    ++data_.stats.recordsByTag["PGRD"];
}

// The first letter of the name goes with the value's type: 70 percent are texts (STRV), 15 percent
// integers (INTV) and 15 percent floats (FLTV).
void Generator::emitGameSetting(std::int32_t serial) {
    RecordWriter record("GMST");
    const std::uint32_t kind = random_.below(100);
    if (kind < 70) {
        record.text("NAME", "sSetting" + std::to_string(serial));
        const std::uint32_t draw = random_.below(100);
        std::string text;
        if (draw < 60 && !settings_.empty()) {
            text = random_.pick(settings_).english;
            // Only texts equal to a listed English one count here. The French and new texts count
            // in gameSettingTexts alone.
            ++data_.stats.gameSettingsListed;
        } else if (draw < 70 && !settings_.empty()) {
            text = random_.pick(settings_).french;
        } else {
            text = names_.fresh("GMST", kSettingTextLimit).english;
        }
        record.sub("STRV", text); // game-setting strings carry no terminating zero
        ++data_.stats.gameSettingTexts;
    } else if (kind < 85) {
        record.text("NAME", "iSetting" + std::to_string(serial));
        record.sub("INTV", le32(random_.below(1000)));
    } else {
        record.text("NAME", "fSetting" + std::to_string(serial));
        // Eighths are exact in binary, so a value such as 999 / 8 = 124.875 is stored without
        // rounding.
        record.sub("FLTV", float32(static_cast<float>(random_.below(1000)) / 8.0f));
    }
    finish(record);
    ++data_.stats.recordsByTag["GMST"];
}

void Generator::emitSkill(std::int32_t index) {
    RecordWriter record("SKIL");
    record.sub("INDX", le32(static_cast<std::uint32_t>(index)));
    record.sub("SKDT", random_.bytes(24));
    record.sub("DESC", names_.prose(static_cast<std::size_t>(random_.between(100, 400))));
    finish(record);
    ++data_.stats.recordsByTag["SKIL"];
}

void Generator::emitScript(std::int32_t serial) {
    const std::string id = "scpt_" + std::to_string(serial);
    RecordWriter record("SCPT");
    // The id is padded to a fixed 32 bytes here, so it needs no NAME field.
    record.sub("SCHD", fixedText(id, 32) + random_.bytes(20));
    if (random_.percent(50)) {
        record.sub("SCVR", "state\0count\0timer\0"); // variable names, not a condition
    }
    record.sub("SCDT", random_.bytes(static_cast<std::size_t>(random_.between(100, 2000))));
    record.sub("SCTX", names_.prose(static_cast<std::size_t>(random_.between(200, 4000))));
    finish(record);
    ++data_.stats.recordsByTag["SCPT"];
}

// The heaviest kind: about 17.5 KB of data, or 30 KB when VCLR is present. The position follows
// the same rows of 64 as in emitCell(), but without the shift by 32.
void Generator::emitLand(std::int32_t serial) {
    RecordWriter record("LAND");
    record.sub("INTV", le32(static_cast<std::uint32_t>(serial % 64)) +
                           le32(static_cast<std::uint32_t>(serial / 64)));
    record.sub("DATA", le32(0xF));
    record.sub("VNML", random_.bytes(12675));
    record.sub("VHGT", random_.bytes(4232));
    record.sub("WNAM", random_.bytes(81));
    if (random_.percent(50)) {
        record.sub("VCLR", random_.bytes(12675));
    }
    record.sub("VTEX", random_.bytes(512));
    finish(record);
    ++data_.stats.recordsByTag["LAND"];
}

// The name includes the serial, so topics stay distinct; emitSection() writes the topic's
// responses directly after it.
void Generator::emitDialogue(std::int32_t serial, std::int32_t responses) {
    RecordWriter record("DIAL");
    record.text("NAME", "topic " + std::to_string(serial) + " of " + std::to_string(responses));
    record.sub("DATA", std::string(1, static_cast<char>(random_.below(5))));
    finish(record);
    ++data_.stats.recordsByTag["DIAL"];
}

void Generator::emitInfo(std::int32_t serial) {
    RecordWriter record("INFO");
    // Ids are 7919 apart, so the neighbours in PNAM and NNAM can be computed without keeping a
    // list: serial 2 has 1000015838, between 1000007919 and 1000023757. The LL suffix matters, as
    // serials above about 144900 would overflow 32 bits.
    record.text("INAM", std::to_string(1000000000LL + serial * 7919LL));
    record.text("PNAM", serial == 0 ? "" : std::to_string(1000000000LL + (serial - 1) * 7919LL));
    record.text("NNAM", std::to_string(1000000000LL + (serial + 1) * 7919LL));
    record.sub("DATA", random_.bytes(12));
    if (random_.percent(40)) {
        // The kind is "npc_" with its underscore, since anyId() adds another and the ids read
        // "npc__0".
        record.text("ONAM", anyId("npc_", objects_[kNpc]));
    }
    if (random_.percent(5)) {
        record.text("RNAM", anyId("race", objects_[kRace]));
    }
    if (random_.percent(10)) {
        record.text("FNAM", anyId("fact", objects_[kFaction]));
    }
    if (random_.percent(20)) {
        record.text("ANAM", cellReference());
        ++data_.stats.dialogueCells;
    }
    record.sub("NAME", names_.prose(static_cast<std::size_t>(random_.between(40, 400))));
    if (random_.percent(5)) {
        record.text("SNAM", "gen\\voice_" + std::to_string(serial) + ".mp3");
    }
    const std::int32_t conditions = random_.between(0, 3);
    for (std::int32_t k = 0; k < conditions; ++k) {
        // One digit is enough because there are at most three conditions.
        const char slot = static_cast<char>('0' + k);
        if (random_.percent(25)) {
            // The type 'B' marks a cell condition, and the cell name starts after five characters,
            // as in "0BLX0" followed by the name. Only these count as cellConditions.
            record.sub("SCVR", std::string(1, slot) + "BLX0" + cellReference());
            ++data_.stats.cellConditions;
        } else {
            // Function, journal and variable conditions; the type is never 'B' here.
            static constexpr std::string_view kTypes = "1234569AC";
            std::string condition(1, slot);
            // Has the same five-character start as a cell condition: slot, type, two characters
            // and a digit, for example "23X04gen_17".
            condition += kTypes[random_.index(kTypes.size())];
            condition += random_.percent(50) ? "X0" : "sX";
            condition += static_cast<char>('0' + random_.below(6));
            condition += anyId("gen", 4000);
            record.sub("SCVR", condition);
        }
        // Each SCVR is followed by the value it is compared with, so this stays inside the loop
        // for both sorts of condition.
        record.sub(random_.percent(50) ? "INTV" : "FLTV", random_.bytes(4));
    }
    if (random_.percent(10)) {
        record.sub("BNAM", names_.prose(static_cast<std::size_t>(random_.between(20, 200))));
    }
    finish(record);
    ++data_.stats.recordsByTag["INFO"];
}

// Writes the kinds that only add bulk. FNAM here holds a sound path, a race id or a type letter,
// not a name to translate, so nothing is added to the expected rows. A tag without a branch gets
// an id and no more.
void Generator::emitFiller(std::string_view tag, std::int32_t serial) {
    const std::string id = lowerTag(tag) + "_" + std::to_string(serial);
    RecordWriter record(tag);
    record.text("NAME", id);
    if (tag == "STAT") {
        record.text("MODL", "gen\\x\\" + id + ".nif");
    } else if (tag == "SOUN") {
        record.text("FNAM", "gen\\fx\\" + id + ".wav");
        record.sub("DATA", random_.bytes(3));
    } else if (tag == "BODY") {
        record.text("MODL", "gen\\b\\" + id + ".nif");
        record.text("FNAM", anyId("race", objects_[kRace]));
        record.sub("BYDT", random_.bytes(4));
    } else if (tag == "LEVI" || tag == "LEVC") {
        record.sub("DATA", random_.bytes(4));
        record.sub("NNAM", random_.bytes(1));
        const std::int32_t entries = random_.between(1, 10);
        // Must equal the number of entries written by the loop below.
        record.sub("INDX", le32(static_cast<std::uint32_t>(entries)));
        for (std::int32_t k = 0; k < entries; ++k) {
            record.text(tag == "LEVI" ? "INAM" : "CNAM", anyId("gen", 4000));
            record.sub("INTV", random_.bytes(2));
        }
    } else if (tag == "LTEX") {
        record.sub("INTV", le32(static_cast<std::uint32_t>(serial)));
        record.text("DATA", "gen\\" + id + ".tga");
    } else if (tag == "GLOB") {
        record.sub("FNAM", "f"); // the global's type, one byte
        record.sub("FLTV", float32(0.0f));
    } else if (tag == "SNDG") {
        record.sub("DATA", random_.bytes(4));
        record.text("SNAM", anyId("soun", 100));
        record.text("CNAM", anyId("crea", objects_[kCreature]));
    }
    finish(record);
    ++data_.stats.recordsByTag[std::string(tag)];
}

// Stores the pools as files: one dictionary for each category but path grids, the external
// database, the settings and the skills. The pairs are those the names were drawn from, which is
// what makes the expected markers hold.
void Generator::writeHomeFiles() {
    std::string external;
    // The placeholder pair comes first and is included in externalPairs.
    appendDatPair(external, "FFFF", "FFFF");
    for (int category = 0; category < kCategoryCount; ++category) {
        const Pool& pool = pools_[static_cast<std::size_t>(category)];
        if (category != kPathGrid) {
            std::string bytes;
            for (const NamePair& pair : pool.dictionary) {
                appendDatPair(bytes, pair.english, pair.french);
            }
            // Repeats go after all first occurrences, so the earlier pair for the same English
            // name is always the one in pool.dictionary.
            for (const NamePair& pair : pool.duplicates) {
                appendDatPair(bytes, pair.english, pair.french);
            }
            data_.homeFiles.push_back(
                {"data/" + dictionaryFileName(kCategoryTags[category]), std::move(bytes)});
        }
        // In tab order, as a save leaves the database; overrides among the category's pairs.
        std::size_t nextOverride = 0;
        for (const NamePair& pair : pool.external) {
            appendDatPair(external, pair.english, pair.french);
            // About one new pair in ten is followed by an override. The draw is made only while
            // overrides remain, and the loop below writes those left over, so none is lost.
            if (nextOverride < pool.overrides.size() && random_.percent(10)) {
                const NamePair& other = pool.overrides[nextOverride++];
                appendDatPair(external, other.english, other.french);
            }
        }
        for (; nextOverride < pool.overrides.size(); ++nextOverride) {
            const NamePair& other = pool.overrides[nextOverride];
            appendDatPair(external, other.english, other.french);
        }
    }
    data_.homeFiles.push_back({"dataextra/Extradata.dat", std::move(external)});

    std::string settings;
    for (const NamePair& pair : settings_) {
        appendDatPair(settings, pair.english, pair.french);
    }
    data_.homeFiles.push_back({"data/Gmstdata.dat", std::move(settings)});

    std::string skills;
    // Three strings for each skill instead of a pair: the English name twice, then the French one.
    // All 27 are written even when the plugin has fewer SKIL records.
    for (const auto& skill : kSkillNames) {
        appendDatString(skills, skill[0]);
        appendDatString(skills, skill[0]);
        appendDatString(skills, skill[1]);
    }
    data_.homeFiles.push_back({"data/Skildata.dat", std::move(skills)});
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test afterwards also catches a write that fails only at
    // that point, as well as a file that could not be opened.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace

// Makes a new Generator for each call, so equal options start from the same state.
GeneratedData generateData(const GeneratorOptions& options) {
    return Generator(options).run();
}

// Replaces files left from an earlier run but does not delete others in the directory. If a write
// fails it throws, and the files already written stay.
WrittenData writeData(const GeneratedData& data, const std::filesystem::path& dir) {
    WrittenData written;
    written.plugin = dir / "big.esp";
    written.home = dir / "home";
    // An output stream does not create directories, and the relative paths from writeHomeFiles()
    // begin with "data/" or "dataextra/". A new folder there must be created here too.
    std::filesystem::create_directories(written.home / "data");
    std::filesystem::create_directories(written.home / "dataextra");
    writeFile(written.plugin, data.plugin);
    written.pluginBytes = data.plugin.size();
    for (const HomeFile& file : data.homeFiles) {
        writeFile(written.home / file.relativePath, file.bytes);
        // Covers all home files, the external database included.
        written.dictionaryBytes += file.bytes.size();
    }
    return written;
}

} // namespace tradorel::gen
