/*
 * Checks that a script's compiled data follows its source when texts, cells and topics are
 * translated, without a compiler. ScriptBuilder writes source and compiled bytes side by side, so
 * building the same script in French gives the exact bytes expected from following the English
 * one. Some tests call followCompiledData directly; others load a plugin against dictionaries,
 * save it and read the result and the SaveSummary, which lists the scripts that could not follow.
 * The rest hold texts to the lengths their compiled form can store, and run the whole path over a
 * corpus of real plugins.
 */
#include "translation/CompiledScript.h"

#include "dictionary/ScriptTexts.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "support/HomeFixture.h"
#include "support/ScriptBuilder.h"
#include "translation/LoadPlugin.h"
#include "translation/SavePlugin.h"
#include "translation/TextEntries.h"

#include <gtest/gtest.h>
#include <set>

namespace tradorel {
namespace {

using test::HomeFixture;
using test::PluginBuilder;
using test::ScriptBuilder;

// The whole data of record r's first `tag` subrecord, as stored.
std::string dataOf(const RecordStore& store, std::int32_t record, std::string_view tag) {
    // Returns a copy, which stays valid whatever happens to the store. A missing subrecord gives
    // an empty string, the same as one without data.
    const std::int32_t offset = findSubrecord(store, record, tag);
    if (offset == kNotFound) {
        return {};
    }
    return std::string(
        recordBytes(store, record, subrecordAt(store.block(record), offset)->data()));
}

// The texts and names of the script of the cycle, in English or in French.
struct NetScriptTexts {
    // The order matters to the aggregate initialisers below. `inside` is the message shown within
    // the if block.
    std::string message, yes, no, sound, subtitle, topic, cell, inside;
};

// Most of the French texts differ in length from the English ones, so lengths, padding and the
// header's size all have to move: the ID of "Old Hut" takes 8 bytes, that of "Vieille hutte" 14.
// The sound is a file path and is the same in both.
const NetScriptTexts kEnglish{"You have %g nets.", "Yes",  "No",      "Vo\\nets.mp3",
                              "Mind the nets.",    "nets", "Old Hut", "In the hut."};
const NetScriptTexts kFrench{"Vous avez %g filets.",  "Oui",    "Non merci",     "Vo\\nets.mp3",
                             "Attention aux filets.", "filets", "Vieille hutte", "Dans la hutte."};

// The order of these calls fixes the number of each text: message 1, the buttons 2 and 3, the
// subtitle 4, the inner message 5. Dictionary keys such as netScript#2 depend on it.
ScriptBuilder netScript(const NetScriptTexts& t) {
    ScriptBuilder script("netScript");
    script.shortVariable("count")
        .messageBox(t.message, {"count"}, {t.yes, t.no})
        .say(t.sound, t.subtitle)
        .addTopic(t.topic)
        .ifPCCell(t.cell)
        .messageBox(t.inside, {}, {})
        .endIf();
    return script;
}

// The cell and the topic need records of their own here, because the script's references to them
// are to follow the renaming of those records.
PluginBuilder netPlugin(const NetScriptTexts& t) {
    PluginBuilder plugin;
    plugin.record("CELL").text("NAME", t.cell).sub("DATA", std::string(12, '\x01'));
    plugin.topic(t.topic);
    netScript(t).addTo(plugin);
    return plugin;
}

// Writes the dictionaries that turn kEnglish into kFrench. HomeFixture is constructed first, so
// its home is ready when this constructor fills it.
struct NetFixture : HomeFixture {
    NetFixture() {
        dictionary("Celldata.dat", {{kEnglish.cell, kFrench.cell}});
        dictionary("Dialdata.dat", {{kEnglish.topic, kFrench.topic}});
        test::DatBuilder texts;
        // Listed in the order the texts appear in the script. The sound is left out because it is
        // not a text to translate and takes no number.
        const std::pair<std::string, std::string> pairs[] = {{kEnglish.message, kFrench.message},
                                                             {kEnglish.yes, kFrench.yes},
                                                             {kEnglish.no, kFrench.no},
                                                             {kEnglish.subtitle, kFrench.subtitle},
                                                             {kEnglish.inside, kFrench.inside}};
        int n = 0;
        for (const auto& [english, french] : pairs) {
            // Incremented before use, so the keys run from netScript#1 to netScript#5.
            texts.triple("netScript#" + std::to_string(++n), english, french);
        }
        texts.writeTo(home / "data" / "Txtscptdata.dat");
    }
};

TEST(CompiledScript, FollowsTheTranslatedTextsAndTheRenamedCellAndTopic) {
    NetFixture fixture;
    AppState state = fixture.state();
    // The load translates the records; the compiled data is judged on the file that savePlugin
    // writes.
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(netPlugin(kEnglish))));
    SaveSummary summary;
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp", {}, &summary));
    // The compiled data is what the compiler makes of the French source, its size in SCHD.
    const std::string expected = netPlugin(kFrench).bytes();
    const std::string written = test::readFile(fixture.home / "out.esp");
    // The whole file is compared, not just SCDT, so a wrong record size or a changed CELL or topic
    // would show too.
    EXPECT_TRUE(written == expected) << test::firstDifference(written, expected);
    EXPECT_TRUE(summary.scriptsToRecompile.empty());
    EXPECT_EQ(summary.compiledScriptsChanged, 1);
}

// Compiled data made from an older source; data with the extended compilers' jumps, told by
// the source's functions or by the opcode after a condition.
PluginBuilder unfollowablePlugin(const std::string& cell) {
    // The cell is record 1 and the scripts are records 2 to 4, in the order the test below walks
    // them.
    PluginBuilder plugin;
    plugin.record("CELL").text("NAME", cell).sub("DATA", std::string(12, '\x01'));
    ScriptBuilder older("staleScript");
    older.line("ShowMap \"Elsewhere\"", "\x5A\x10" + ScriptBuilder::compiledId("Elsewhere"));
    ScriptBuilder newer("staleScript");
    newer.line("ShowMap \"" + cell + "\"", "\x5A\x10" + ScriptBuilder::compiledId(cell));
    // Header and compiled data come from one builder and the source from the other, so the cell
    // named in the source is nowhere in the compiled bytes and there is nothing to replace.
    plugin.record("SCPT")
        .sub("SCHD", older.header())
        .sub("SCDT", older.compiled())
        .sub("SCTX", newer.source());
    // Here it is the word xGetRef in the source that gives the script away; the ShowMap line alone
    // could have been followed.
    ScriptBuilder extended("extendedScript");
    extended.line("setx ref to xGetRef", "\x05\x38\x00\x00")
        .line("ShowMap \"" + cell + "\"", "\x5A\x10" + ScriptBuilder::compiledId(cell));
    extended.addTo(plugin);
    ScriptBuilder jumps("jumpScript");
    // The source has no telling function, so the bytes behind the condition have to decide. The
    // explicit length 6 keeps the zero bytes, at which a plain literal would end.
    jumps.ifPCCell(cell).line("Goto label", std::string("\x01\x3C\x10\x00\x00\x00", 6)).endIf();
    jumps.addTo(plugin);
    return plugin;
}

TEST(CompiledScript, IsLeftAsItWasAndListedWithTheReasonWhenItCannotFollow) {
    HomeFixture fixture;
    fixture.dictionary("Celldata.dat", {{"Old Hut", "Vieille hutte"}});
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(unfollowablePlugin("Old Hut"))));
    SaveSummary summary;
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp", {}, &summary));
    // Expected in record order, each script with its own reason.
    EXPECT_EQ(summary.scriptsToRecompile, (std::vector<ScriptToRecompile>{
                                              {"staleScript", UnfollowedReason::OlderThanSource},
                                              {"extendedScript", UnfollowedReason::AbsoluteOffsets},
                                              {"jumpScript", UnfollowedReason::AbsoluteOffsets},
                                          }));
    RecordStore before;
    RecordStore after;
    // mod.esp is the name the fixture gives a plugin when none is passed.
    ASSERT_FALSE(readPluginIntoStore(fixture.home / "mod.esp", before));
    ASSERT_FALSE(readPluginIntoStore(fixture.home / "out.esp", after));
    // The compiled data and its header must be untouched, yet the source is translated all the
    // same; that mismatch is why the scripts are listed for recompiling.
    for (std::int32_t record = 2; record <= 4; ++record) {
        SCOPED_TRACE(record);
        for (const std::string_view tag : {"SCHD", "SCDT"}) {
            EXPECT_EQ(dataOf(after, record, tag), dataOf(before, record, tag));
        }
        const std::string source = dataOf(after, record, "SCTX");
        EXPECT_NE(source.find("Vieille hutte"), std::string::npos) << source;
    }
}

// The compiled data of one source, followed to another.
std::variant<std::string, UnfollowedReason> followed(const ScriptBuilder& from,
                                                     const ScriptBuilder& to) {
    // Gives either the new compiled bytes or the reason they could not be made. `from` supplies
    // both its source and its compiled data, so the two agree at the start.
    return followCompiledData(from.source(), from.compiled(), to.source());
}

// The condition's length is a single byte. Around the cell's name it also holds " X", the two-byte
// opcode, " c", the ID's length byte and " == 1", 12 bytes in all, so a name of 250 letters makes
// 262 and is refused, while 243 would be the longest to fit.
TEST(CompiledScript, FollowsIdsOfAnyLengthAndRefusesWhatItsLengthBytesCannotHold) {
    const auto cellScript = [](const std::string& cell) {
        ScriptBuilder script("cells");
        // The cell stands in a comment, in a condition and as an argument. The first has no
        // compiled counterpart, and neither has the quoted "idle2", so following must pass over
        // both without losing its place in the compiled bytes.
        script
            .line("; ShowMap \"" + cell + "\"", "")                // a comment compiles to nothing
            .line("PlayGroup \"idle2\" 1", "\x3F\x10\x02\x00\x01") // compiled to a number
            .ifPCCell(cell)
            .line("\"guide\"->PositionCell 0 0 0 0 \"" + cell + "\"",
                  "\x0C\x01\x05guide\x05\x10" + std::string(16, '\0') +
                      ScriptBuilder::compiledId(cell))
            .endIf();
        return script;
    };
    // A name under four letters is padded: "Vos" is stored as 04, its three letters and a zero
    // byte, "Vivec" as 05 and its five letters. Going from one to the other therefore changes the
    // length byte and the padding as well as the name.
    struct Case {
        std::string from, to;
    } cases[] = {
        {"Vos", "Vivec"}, // a short name's padding goes
        {"Vivec", "Vos"}, // and comes
        {"Old Hut", "Vieille hutte"},
        {"Vos", "Ald"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        const auto result = followed(cellScript(c.from), cellScript(c.to));
        // std::get would throw if a reason came back, so the kind of result is checked first.
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_EQ(std::get<std::string>(result), cellScript(c.to).compiled());
    }
    // A condition holds 255 bytes.
    EXPECT_EQ(followed(cellScript("Old Hut"), cellScript(std::string(250, 'h'))),
              (std::variant<std::string, UnfollowedReason>(UnfollowedReason::DoesNotFit)));
    // A button 254.
    const auto buttonScript = [](const std::string& button) {
        // A button's length byte holds its length + 1: 254 letters give 255, the most a byte can
        // say, and 255 would need 256.
        ScriptBuilder script("buttons");
        script.messageBox("Which?", {}, {button});
        return script;
    };
    EXPECT_EQ(
        std::get<std::string>(followed(buttonScript("Ok"), buttonScript(std::string(254, 'b')))),
        buttonScript(std::string(254, 'b')).compiled());
    EXPECT_EQ(followed(buttonScript("Ok"), buttonScript(std::string(255, 'b'))),
              (std::variant<std::string, UnfollowedReason>(UnfollowedReason::DoesNotFit)));
}

// " " behind its 16-bit length is also the start of " == 1" after a variable's number: the
// message is found behind MessageBox's opcode.
TEST(CompiledScript, AMessageIsFoundBehindItsOpcode) {
    // The message " " is compiled as 01 00 20. The same three bytes stand in the condition, where
    // 01 00 is the number of the variable `state` and 20 the space before "==". Replacing the
    // first match would damage the condition and leave the message as it was.
    const auto script = [](const std::string& message) {
        ScriptBuilder built("blank");
        built.shortVariable("state")
            .line("if ( state == 1 )", std::string("\x06\x01\x01\x0A s\x01\x00 == 1", 14))
            .messageBox(message, {}, {})
            .line("endif", "\x09\x01");
        return built;
    };
    const auto result = followed(script(" "), script("Hein ?"));
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), script("Hein ?").compiled());
}

TEST(CompiledScript, TextsLongerThanTheirCompiledLengthAreRefusedWhenStored) {
    HomeFixture fixture;
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(netPlugin(kEnglish))));
    std::vector<TextEntry> entries;
    for (const TextEntry& entry : textEntriesOf(state, longTextKind(TextEntries::ScriptTexts))) {
        entries.push_back(entry);
    }
    // Five texts, not six: the sound of the Say line is not offered for editing.
    ASSERT_EQ(entries.size(), 5u);
    // Entries count from 0 and the keys from 1, so this is the Yes button, netScript#2.
    const TextEntry& button = entries[1];
    const std::optional<Error> refused = storeEntryText(state, button, std::string(255, 'b'));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, ErrorKind::ResponseTooLong);
    EXPECT_EQ(refused->subject, "netScript#2");
    EXPECT_EQ(refused->size, 255);
    EXPECT_EQ(refused->limit, 254);
    // One byte less is accepted, which pins the limit from both sides.
    EXPECT_FALSE(storeEntryText(state, button, std::string(254, 'b')));
    // A message has a 16-bit length (and keeps its format code).
    EXPECT_FALSE(storeEntryText(state, entries[0], "%g " + std::string(600, 'm')));
}

TEST(CompiledScript, ADictionaryTextLongerThanItsCompiledLengthIsNotApplied) {
    // A plain HomeFixture, so the two script texts written here are the only translations the load
    // can find.
    HomeFixture fixture;
    test::DatBuilder()
        .triple("netScript#2", kEnglish.yes, std::string(255, 'o'))
        .triple("netScript#3", kEnglish.no, kFrench.no)
        .writeTo(fixture.home / "data" / "Txtscptdata.dat");
    AppState state = fixture.state();
    std::vector<Notice> notices;
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(netPlugin(kEnglish)),
                                NoticeSink{[&notices](std::span<const Notice> told) {
                                    // A span does not own what it shows, so the notices are copied
                                    // to be read after the load.
                                    notices.insert(notices.end(), told.begin(), told.end());
                                }}));
    // Just the text that is too long is reported and stays in English; the next button of the same
    // MessageBox is still translated.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, NoticeKind::ResponseTooLong);
    EXPECT_EQ(notices[0].subject, "netScript#2");
    EXPECT_EQ(notices[0].limit, 254);
    const std::vector<TextEntry> entries =
        textEntriesOf(state, longTextKind(TextEntries::ScriptTexts));
    EXPECT_EQ(entryText(state, entries[1]), kEnglish.yes);
    EXPECT_EQ(entryText(state, entries[2]), kFrench.no);
}

// Every real plugin with scripts, every cell it names renamed: each script's compiled data
// names the new cells, and its header its size, unless the script is listed.
TEST(CompiledScript, RealScriptsFollowEveryRenamedCell) {
    const auto corpus = test::corpusDir();
    if (corpus.empty()) {
        // Without the corpus the test is reported as skipped, not as passed.
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    int followedScripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        RecordStore original;
        // A file the reader refuses is passed over, so the folder may hold other things than
        // plugins.
        if (readPluginIntoStore(entry.path(), original)) {
            continue;
        }
        // Gathers the names of the plugin's own cells and those its scripts mention, since a
        // script can name a cell that has no record here. The set removes duplicates.
        std::set<std::string> cells;
        bool scripted = false;
        for (std::int32_t record = 0; record <= original.lastRecordNumber(); ++record) {
            const std::string tag = recordTag(original, record);
            if (tag == "CELL") {
                cells.insert(subrecordName(original, record, "NAME").value_or(""));
            }
            if (tag == "SCPT") {
                scripted = true;
                const std::string source = dataOf(original, record, "SCTX");
                for (const ScriptString& string : scanScriptStrings(source)) {
                    if (string.kind == ScriptStringKind::CellName) {
                        cells.insert(source.substr(string.offset, string.length));
                    }
                }
            }
        }
        // Cells without a name came in as empty strings and have nothing to rename.
        cells.erase("");
        if (!scripted) {
            continue;
        }
        HomeFixture fixture;
        test::Pairs renames;
        for (const std::string& cell : cells) {
            // A suffix gives each cell a new name, three bytes longer, from which the old one can
            // be worked out again below.
            renames.push_back({cell, cell + " FR"});
        }
        fixture.dictionary("Celldata.dat", renames);
        AppState state = fixture.state();
        state.mastersChangeable = true;
        ASSERT_FALSE(loadAndConvert(state, entry.path()));
        SaveSummary summary;
        ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp", {}, &summary));
        std::set<std::string> listed;
        for (const ScriptToRecompile& script : summary.scriptsToRecompile) {
            listed.insert(script.id);
        }
        RecordStore saved;
        ASSERT_FALSE(readPluginIntoStore(fixture.home / "out.esp", saved));
        for (std::int32_t record = 0; record <= saved.lastRecordNumber(); ++record) {
            if (recordTag(saved, record) != "SCPT") {
                continue;
            }
            const std::string name = scriptName(saved, record);
            SCOPED_TRACE(name);
            const std::string compiled = dataOf(saved, record, "SCDT");
            // The 32-bit value at offset 44 of SCHD is the size of SCDT. It is checked before
            // listed scripts are passed over, because it has to be right for them as well.
            EXPECT_EQ(readInt32(dataOf(saved, record, "SCHD"), 44),
                      static_cast<std::int32_t>(compiled.size()));
            // A listed script keeps its old compiled data, so the old names are still expected in
            // it.
            if (listed.count(name) != 0) {
                continue;
            }
            const std::string source = dataOf(saved, record, "SCTX");
            for (const ScriptString& string : scanScriptStrings(source)) {
                if (string.kind != ScriptStringKind::CellName) {
                    continue;
                }
                const std::string_view now =
                    std::string_view(source).substr(string.offset, string.length);
                // The next line cuts three bytes off, which gives the old name only if the suffix
                // is there.
                ASSERT_TRUE(now.ends_with(" FR")) << now;
                const std::string_view old = now.substr(0, now.size() - 3);
                // The search includes the length byte, so the new ID does not count as the old
                // one: "Vivec" begins with 05, "Vivec FR" with 08.
                EXPECT_EQ(compiled.find(ScriptBuilder::compiledId(old)), std::string_view::npos)
                    << old;
                EXPECT_NE(compiled.find(ScriptBuilder::compiledId(now)), std::string_view::npos)
                    << now;
                // Counts cell names, not scripts: a script that names three cells adds three.
                ++followedScripts;
            }
        }
    }
    // Keeps the test from passing on nothing, for instance if the scan stopped finding cell names
    // or every script ended up listed.
    EXPECT_GT(followedScripts, 50);
}

} // namespace
} // namespace tradorel
