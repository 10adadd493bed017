#include "cli/Cli.h"

#include "app/StartUp.h"
#include "catalogue/CliTexts.h"
#include "cli/Commands.h"
#include "cli/TranslateOptions.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>

namespace tradorel::cli {
namespace {

constexpr const char* kUsage =
    "Usage: tradorel-cli [--home DIR] COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  rows PLUGIN                 load PLUGIN as the program does and print every row of the\n"
    "                              26 tabs as TSV: tab, marker, id, nom_vo, nom_vf, record\n"
    "                              (tab 25 is \"Sujet\", the topics)\n"
    "  rows MODDIR, texts MODDIR   the same for every plugin of the folder, in the order of\n"
    "                              translate-mod, with a first column plugin (its file name)\n"
    "  texts PLUGIN                load PLUGIN as the program does and print every long text\n"
    "                              as TSV: kind, key, record, marker, vo, vf. Kinds: book,\n"
    "                              class, race, skill, birthsign, dialogue, journal, rank,\n"
    "                              effect. vo is the English text, vf the text the record\n"
    "                              holds after the load; marker V: translated (or already\n"
    "                              French), T: from the memory of texts, or a rank name from\n"
    "                              the external database, M: the English text is not the\n"
    "                              dictionary's or the memory's (not applied). With a\n"
    "                              memory of texts, standard error counts the texts new,\n"
    "                              changed and unchanged since it\n"
    "  suggest PLUGIN [--min N] [--count N]\n"
    "                              load PLUGIN as the program does and print, for every\n"
    "                              text left (no marker, or M) and every name left, the\n"
    "                              translations known whose English is closest to its\n"
    "                              English, best first, as TSV: kind (name for a name),\n"
    "                              key (a name's id), record, score, vo, vf, source. score\n"
    "                              is 100 x (1 - d / n), d the words to change (letter case\n"
    "                              aside), n the words of the longer English; 100: the\n"
    "                              same English. Known: the text dictionaries, the name\n"
    "                              dictionary of the name's tab, the external database and\n"
    "                              the plugin's texts and names translated. A text's own\n"
    "                              dictionary entry comes first when its English differs\n"
    "                              by one word at most. --min: the lowest score shown\n"
    "                              (1-100, default 60); --count: how many for each (default\n"
    "                              5)\n"
    "  review PLUGIN -o FILE.html [--left]\n"
    "                              load PLUGIN as the program does and write a page for a\n"
    "                              proofreader: one HTML file (UTF-8, no script) with a\n"
    "                              table of contents linking to each tab and kind, the\n"
    "                              counts per tab and kind, then every row of rows and every\n"
    "                              text of texts, each an element with data-record=\"N\",\n"
    "                              then the consistency of the names (as check lists it);\n"
    "                              --left keeps only the rows and texts left to translate\n"
    "                              or changed (M)\n"
    "  translate PLUGIN -o OUT [--edits EDITS.tsv] [--texts TEXTS.tsv] [--apply-texts]\n"
    "            [--link-topics] [--allow-master] [--game-font] [--fill-identical]\n"
    "                              load PLUGIN, apply the edits, save to OUT as\n"
    "                              \"Sauvegarder comme...\" does (OUT = PLUGIN overwrites it);\n"
    "                              EDITS.tsv is UTF-8 TSV whose header names the columns\n"
    "                              tab, record and nom_vf (the output of rows, edited);\n"
    "                              --apply-texts first stores every book and description\n"
    "                              text whose text dictionary entry has the record's ID and\n"
    "                              its current English text, as \"Appliquer les textes\n"
    "                              connus\" does, and says how many were applied and how\n"
    "                              many differ;\n"
    "                              TEXTS.tsv is UTF-8 TSV whose header names the columns\n"
    "                              kind, record, key and vf (the output of texts, edited):\n"
    "                              each vf that differs from the text is stored as the text\n"
    "                              window stores it;\n"
    "                              --link-topics appends to each line of dialogue left in\n"
    "                              English the French names of the topics it mentions, in\n"
    "                              parentheses, within the game's 512 bytes;\n"
    "                              --game-font writes the names and the texts in the\n"
    "                              characters the game's fonts draw: oe for the ligature,\n"
    "                              ' and \" for the curly quotes, ... for the ellipsis, -\n"
    "                              for the dashes, TM (accents and guillemets are kept;\n"
    "                              the external database keeps the names as typed);\n"
    "                              --fill-identical gives every text left the French of a\n"
    "                              text of the same kind with the same English (translated\n"
    "                              in the plugin, by the edits or in the memory of texts),\n"
    "                              and every name left the Nom VF of a row of the same tab\n"
    "                              with the same Nom VO, and says how many;\n"
    "                              a master file (.esm) is refused (exit 3) unless\n"
    "                              --allow-master is given: it is then translated and\n"
    "                              saved as a plugin is, its header kept, and the summary\n"
    "                              counts its renamed cells and topics. Translate its\n"
    "                              dependents after it with the same --home, then check\n"
    "                              them\n"
    "                              A script's compiled data follows its changed source;\n"
    "                              the summary on standard error ends with the IDs of the\n"
    "                              scripts whose compiled data could not follow, each with\n"
    "                              the reason (older than its source, an extended\n"
    "                              compiler's jumps, past 255 bytes): recompile them in\n"
    "                              the game's editor\n"
    "  translate-mod MODDIR -o OUTDIR [the options of translate but --allow-master]\n"
    "                              translate every plugin of MODDIR (.esp, .esm, .omwaddon,\n"
    "                              letter case ignored) with the same home into OUTDIR under\n"
    "                              its own name, each master of the folder (changed) before\n"
    "                              the plugins that name it; a plugin's DATA after the MAST of\n"
    "                              such a master takes its translated size where it held the\n"
    "                              English size (one that did not is kept and told). Then\n"
    "                              every l10n/CONTEXT/en.yaml and i18n/eng.lua under MODDIR\n"
    "                              is translated to fr.yaml or fra.lua at the same place in\n"
    "                              OUTDIR, its line of the summary named by its path. Lines\n"
    "                              of EDITS.tsv and TEXTS.tsv with a column plugin apply to\n"
    "                              that file only. Then every output is checked as check does,\n"
    "                              OUTDIR as the masters' folder, and a summary is printed as\n"
    "                              TSV, one line per file: file, names_translated,\n"
    "                              names_left, texts_translated, texts_left,\n"
    "                              compiled_scripts_changed, scripts_to_recompile,\n"
    "                              unknown_references, lost_links (what was found, on\n"
    "                              standard error). All or nothing: the files are written\n"
    "                              beside OUTDIR, then moved into it; a file that cannot be\n"
    "                              read or saved leaves OUTDIR as it was (the external\n"
    "                              database keeps what the saves before it recorded). An\n"
    "                              OUTDIR that exists keeps its other files. OUTDIR may not\n"
    "                              be MODDIR, inside it, or a folder of the home. Exit 4\n"
    "                              when a check found something\n"
    "  reset-db                    empty the external database dataextra/Extradata.dat\n"
    "                              (a save keeps the entries of the names other plugins\n"
    "                              hold; only this empties it)\n"
    "  reset-memory                empty the memory of texts dataextra/Txtmemodata.dat (the\n"
    "                              English and French of every long text saved, which the\n"
    "                              loads that follow translate again)\n"
    "  check PLUGIN [--masters DIR]\n"
    "                              list every cell reference of PLUGIN (as it is on disk)\n"
    "                              that names no known cell, as TSV: record, tag, id, text\n"
    "                              (the record's tag, the subrecord's, the record's ID and\n"
    "                              the name it holds). A name is known when a cell of\n"
    "                              PLUGIN has it or when it is a French name (second text)\n"
    "                              of data/Celldata.dat. Read: door and travel destinations\n"
    "                              (DNAM), the cell of a dialogue line (ANAM), cell\n"
    "                              conditions (SCVR), and the quoted strings after a cell\n"
    "                              function in script code (SCTX, BNAM; letter case\n"
    "                              ignored; comments and a string before -> are not\n"
    "                              read). The masters PLUGIN names (MAST) are read from its\n"
    "                              folder, or from DIR: the names of their cells, and the\n"
    "                              French names data/Celldata.dat and the external database\n"
    "                              give them, are known, and their topics join those of\n"
    "                              data/Dialdata.dat below; standard error says which masters\n"
    "                              were read and which not found.\n"
    "                              References to the cells of a master not found are listed\n"
    "                              unless the dictionaries know them, and so is an object ID\n"
    "                              quoted in a PlaceItemCell, AIEscortCell or AIFollowCell\n"
    "                              line. Run it before and after translate; the count is\n"
    "                              printed on standard error. Then every translated line of\n"
    "                              dialogue (its INAM in data/Txtinfodata.dat with another\n"
    "                              English text) that drops the French name of a topic its\n"
    "                              English text mentions (data/Dialdata.dat): INFO, NAME,\n"
    "                              its INAM, \"lien perdu : \" and the topic\n"
    "  texts, translate, dict build, suggest and review also take a file of texts of a Lua\n"
    "  mod where they take a plugin, told by its name and folders:\n"
    "    l10n/CONTEXT/en.yaml      OpenMW's localisation file (YAML, messages in ICU's\n"
    "                              MessageFormat): one text per message, key CONTEXT/KEY,\n"
    "                              kind l10n, dictionary data/Txtl10ndata.dat; translate\n"
    "                              writes OUT (fr.yaml) with the same keys in the same order\n"
    "    i18n/eng.lua              MWSE's translation table (a Lua chunk returning a table\n"
    "                              of strings, run with no library, an empty environment\n"
    "                              and bounds on time and memory; a precompiled chunk is\n"
    "                              refused): one text per string, key its path of keys\n"
    "                              joined by / (a / or \\ inside a key escaped with \\),\n"
    "                              kind i18n, dictionary data/Txti18ndata.dat; translate\n"
    "                              writes OUT (fra.lua), a plain table of the same shape,\n"
    "                              the keys of each table in byte order\n"
    "                              Their texts stay UTF-8 (the dictionaries hold UTF-8). The\n"
    "                              record column of texts is the text's place in the file,\n"
    "                              from 1. A French text that does not keep the arguments\n"
    "                              of its English one ({days}, plural and select forms;\n"
    "                              %s, %d, %{name}), or is no valid message, is refused:\n"
    "                              exit 2 in a --texts file, left out by dict build (--vo\n"
    "                              en.yaml --vf fr.yaml, or eng.lua and fra.lua), left in\n"
    "                              English when the dictionary gives it. suggest offers the\n"
    "                              texts of the dictionary of its kind, the file's own\n"
    "                              texts translated and the memory of texts; translate\n"
    "                              records its texts in the memory (kind l10n or i18n, the\n"
    "                              same key), a text the memory knows is T (or M when its\n"
    "                              English changed), and --fill-identical applies\n"
    "  dict dump FILE.dat [--pairs|--triples]\n"
    "                              print the entries of a dictionary file as TSV, header\n"
    "                              vo, vf (pairs) or key, vo, vf (triples); Skildata.dat and\n"
    "                              the Txt....data.dat files hold triples, every other file\n"
    "                              pairs, unless a flag says otherwise\n"
    "  dict import TSV -o FILE.dat write the entries of such a TSV (its header gives the\n"
    "                              shape) as a dictionary file: dump then import gives the\n"
    "                              file back byte for byte; Txtl10ndata.dat and\n"
    "                              Txti18ndata.dat hold UTF-8 texts, written and read as\n"
    "                              they are\n"
    "  dict build --vo ENGLISH.esp --vf FRENCH.esp -o DIR [--force]\n"
    "                              build the 25 category dictionaries (Dialdata.dat: topics),\n"
    "                              Gmstdata.dat, the Txt....data.dat files (Txtinfodata.dat:\n"
    "                              dialogue and journal by INAM, Txtmgefdata.dat: magic\n"
    "                              effects by index) and Rangdata.dat (faction ranks) from\n"
    "                              two versions of one plugin\n"
    "                              and report what was written and what was not matched;\n"
    "                              files already in DIR are kept unless --force is given\n"
    "  dict stats                  for every .dat file of data/ and dataextra/: entries,\n"
    "                              duplicates (a key already seen, never used) and entries\n"
    "                              whose two texts are equal, as TSV\n"
    "\n"
    "Options (before or after the command):\n"
    "  --home DIR   the folder that holds data/ and dataextra/ (default: the program's folder;\n"
    "               for an installed program, ~/.local/share/tradorel)\n"
    "  --help       this text\n"
    "\n"
    "Texts are printed in UTF-8; backslash, TAB, CR and LF are written \\\\ \\t \\r \\n\n"
    "(and a zero byte inside a dictionary text \\0).\n"
    "A dictionary file cut short is used up to the damage, which rows and translate name\n"
    "on standard error.\n"
    "Exit codes: 0 success, 1 plugin or file refused or not written, 2 usage error or\n"
    "refused edits or TSV lines (each reported with its line number; nothing is written),\n"
    "3 master file (without --allow-master), 4 check found references to unknown cells,\n"
    "5 check found only lost topic links.\n"
    "The configuration file Tradorel.ini is never written.\n";

std::set<std::string> withOption(std::set<std::string> options, std::string option) {
    options.insert(std::move(option));
    return options;
}

const std::map<std::string, CommandEntry>& commands() {
    static const std::map<std::string, CommandEntry> table = {
        {"rows", {rowsCommand, {}}},
        {"texts", {textsCommand, {}}},
        {"suggest", {suggestCommand, {"--min", "--count"}}},
        {"review", {reviewCommand, {"-o", "--left"}}},
        {"translate", {translateCommand, withOption(translateOptions(), "--allow-master")}},
        {"translate-mod", {translateModCommand, translateOptions()}},
        {"reset-db", {resetDbCommand, {}}},
        {"reset-memory", {resetMemoryCommand, {}}},
        {"check", {checkCommand, {"--masters"}}},
        // Each dict command checks its own options.
        {"dict", {dictCommand, {"-o", "--vo", "--vf", "--force", "--pairs", "--triples"}}},
    };
    return table;
}

int usageError(std::ostream& err, const std::string& problem) {
    err << "tradorel-cli: " << problem << "\n\n" << kUsage;
    return kUsageError;
}

} // namespace

int finishOutput(CommandContext& context) {
    context.out.flush();
    if (context.out) {
        return kSuccess;
    }
    context.err << cli_text::kStandardOutputFailed << '\n';
    return kRefusedPlugin;
}

int run(const std::vector<std::string>& words, const HomePaths& programHome, std::ostream& out,
        std::ostream& err, StateAtEnd atEnd) {
    std::string problem;
    const std::optional<Arguments> arguments = parseArguments(words, problem);
    if (!arguments) {
        return usageError(err, problem);
    }
    if (arguments->has("--help")) {
        out << kUsage;
        return kSuccess;
    }
    if (arguments->words.empty()) {
        return usageError(err, "no command given");
    }
    const auto command = commands().find(arguments->words.front());
    if (command == commands().end()) {
        return usageError(err, "unknown command " + arguments->words.front());
    }
    if (const auto option = arguments->optionOutside(command->second.options)) {
        return usageError(err, "option " + *option + " does not apply to " + command->first);
    }
    const std::optional<std::string> home = arguments->value("--home");
    std::error_code error;
    if (home && !std::filesystem::is_directory(*home, error)) {
        err << "tradorel-cli: --home " << *home << " is not a folder\n";
        return kUsageError;
    }

    auto state = std::make_unique<AppState>();
    startUp(*state, home ? HomePaths{*home} : programHome);
    CommandContext context{*arguments, *state, out, err};
    const int code = command->second.run(context);
    if (atEnd == StateAtEnd::LeftToTheProcessEnd) {
        static_cast<void>(state.release());
    }
    return code;
}

} // namespace tradorel::cli
