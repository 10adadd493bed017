/*
 * Translates a whole mod folder into an output folder and reports on the result. Inputs, output
 * path and plugin names are checked first, so those refusals come before translateMod runs.
 * translateMod then drives the work and calls back through ModSteps, where the lambdas apply the
 * inputs to each file and share two locals: the current file's name and the code of refused edits.
 * At the end the summary table goes to the output stream, and the findings, one line each, to the
 * error stream.
 */
#include "app/ModOperation.h"
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/TranslateOptions.h"
#include "cli/Tsv.h"
#include "format/AsciiCase.h"
#include "format/Cp1252.h"

#include <algorithm>
#include <ostream>

namespace tradorel::cli {
namespace {

// A line of an edits file naming a plugin the folder does not hold would never apply: refused
// before anything is translated.
bool namesUnknownPlugin(CommandContext& context, const TranslateInputs& inputs,
                        const std::vector<ModFile>& files) {
    bool unknown = false;
    // Goes through the two optional inputs with the label their messages carry: empty for the
    // edits, "texts" for the long texts. The pairs point at the contents, so nothing is copied.
    for (const auto& [label, content] : {std::pair{std::string_view{}, &inputs.edits},
                                         std::pair{std::string_view{"texts"}, &inputs.texts}}) {
        if (!*content) {
            continue;
        }
        // A table without a plugin column is passed over, since its lines name no plugin to check.
        const std::optional<TsvTable> table = TsvTable::read(**content, {kPluginColumn});
        if (!table) {
            continue;
        }
        for (const auto& [line, named] : table->columnFields(kPluginColumn)) {
            // A name of its own: clang 14 lets no lambda take a structured binding.
            const auto& plugin = named;
            // Case is ignored for ASCII letters, so a line naming "A.ESP" matches a file called
            // "a.esp". Files of every kind in the list count, not just plugins.
            if (std::ranges::none_of(files, [&](const ModFile& file) {
                    return equalsIgnoringAsciiCase(file.name, plugin);
                })) {
                context.err << cli_text::refusedLine(label, line, kPluginColumn,
                                                     noSuchPluginMessage(plugin))
                            << '\n';
                // The loop goes on after a miss, so one run reports every unknown name in both
                // inputs.
                unknown = true;
            }
        }
    }
    return unknown;
}

// Prints one line per file in the order of the outcome. The last two columns are numbers of
// findings, whose details printFindings gives.
void printSummary(CommandContext& context, const ModOutcome& outcome) {
    std::ostream& out = context.out;
    out << cli_text::kModSummaryHeader << '\n';
    for (const ModFileOutcome& file : outcome.files) {
        out << file.name << '\t' << file.names.translated << '\t' << file.names.toDo << '\t'
            << file.texts.translated << '\t' << file.texts.toDo << '\t'
            << file.compiledScriptsChanged << '\t' << file.scriptsToRecompile.size() << '\t'
            << file.check.unresolved.size() << '\t' << file.check.lost.size() << '\n';
    }
}

// What each file's save and check found, on standard error.
void printFindings(CommandContext& context, const ModFileOutcome& file) {
    // Puts the file's name on each message, because the findings of all the files share one
    // stream.
    const auto say = [&](std::string_view line) {
        context.err << cli_text::inPlugin(file.name, line) << '\n';
    };
    for (const KeptMasterSize& kept : file.keptMasterSizes) {
        say(cli_text::keptMasterSize(cp1252ToUtf8(kept.master), kept.recorded, kept.englishSize));
    }
    for (const Error& refusal : file.refusedTexts) {
        say(cli_text::dictionaryTextRefused(displayText(userMessage(refusal))));
    }
    for (const ScriptToRecompile& script : file.scriptsToRecompile) {
        say(cli_text::scriptToRecompile(noticeText(scriptToRecompileNotice(script))));
    }
    if (file.checkError) {
        say(displayText(userMessage(*file.checkError)));
    }
    for (const MasterLookup& master : file.check.masters) {
        if (master.error) {
            // Three cases are told apart: an error is reported as such, a master not read and
            // without an error is reported as not found, and one that was read says nothing. The
            // error has to be tested first, or a master that failed could be taken for a missing
            // one.
            say(displayText(userMessage(*master.error)));
        } else if (!master.read()) {
            say(cli_text::masterNotFound(cp1252ToUtf8(master.name)));
        }
    }
    for (const UnresolvedCellReference& reference : file.check.unresolved) {
        say(cli_text::unknownReference(tsvField(reference.recordTag),
                                       tsvField(reference.subrecordTag), tsvField(reference.id),
                                       tsvField(reference.text)));
    }
    for (const LostLink& link : file.check.lost) {
        // Lost links reuse the message for unknown references. They bring no tags of their own
        // here, so INFO and NAME are given as constants.
        say(cli_text::unknownReference("INFO", "NAME", tsvField(link.key),
                                       cli_text::lostLink(tsvField(link.topic))));
    }
}

} // namespace

int translateModCommand(CommandContext& context) {
    const Arguments& arguments = context.arguments;
    const std::optional<std::string> output = arguments.value("-o");
    if (arguments.words.size() != 2 || !output) {
        context.err << cli_text::operandsRefused("translate-mod") << '\n';
        return kUsageError;
    }
    TranslateInputs inputs;
    if (const int code = readTranslateInputs(context, inputs); code != kSuccess) {
        return code;
    }
    const ModRequest request{arguments.words[1], *output, inputs.save, PluginBytes::Mapped};
    // Asked before the folder is listed, so an unacceptable output path ends the command early.
    if (auto refused = refuseModOutput(request, context.state.paths)) {
        context.err << displayText(userMessage(*refused)) << '\n';
        return kRefusedPlugin;
    }
    const Result<std::vector<ModFile>> files = modFiles(request.modFolder);
    if (!files) {
        context.err << displayText(userMessage(files.error())) << '\n';
        return kRefusedPlugin;
    }
    if (namesUnknownPlugin(context, inputs, *files)) {
        return kRefusedEdits;
    }
    // Written by the two callbacks that apply inputs and read after translateMod returns: a
    // callback's bool can only say stop, so the exit code travels through this variable.
    int refusedEdits = kSuccess;
    // Captured by reference by both the notice sink and the starting callback: starting sets the
    // name, and later notices are printed under it. It has to outlive the translateMod call.
    std::string current; // the file whose notices are printed
    const StatusSink notices = NoticeSink{[&](std::span<const Notice> told) {
        context.err << cli_text::inPlugin(current, displayText(noticesText(told))) << '\n';
    }};
    const ModSteps steps{
        .agreeToMasterChange =
            [&] {
                // Agreement is always given, after the message: a command line has nobody to ask
                // at this point.
                context.err << displayText(message::kMasterChange) << '\n';
                return true;
            },
        .starting = [&](const ModFile& file) { current = file.name; },
        .beforeSave =
            [&](AppState& work, const ModFile& file) {
                // Each plugin gets the same inputs along with its own name, by which lines naming
                // another plugin can be left out. Returning false asks translateMod to stop before
                // this plugin is saved.
                refusedEdits = applyTranslateInputs(context, work, inputs, file.name, true);
                return refusedEdits == kSuccess;
            },
        .beforeTextsWrite =
            [&](TextDocument& document, const ModFile& file) {
                // The counterpart for files of texts, keeping its code in the same variable.
                refusedEdits = applyDocumentInputs(context, document, inputs, file.name);
                return refusedEdits == kSuccess;
            },
        .prepared =
            [&](const ModFile& file, const SavePreparation& done) {
                printPreparation(context, done, file.name);
            },
    };
    const ModOutcome outcome = translateMod(context.state, request, *files, steps, notices);
    // An error is looked at before a stop, so its message and code win if both are set.
    if (outcome.error) {
        context.err << displayText(userMessage(*outcome.error)) << '\n';
        return kRefusedPlugin;
    }
    // Returns the code the refusing callback stored; no summary is printed for a stopped run.
    if (outcome.stopped) {
        return refusedEdits;
    }
    printSummary(context, outcome);
    // The table is finished before any finding is printed, and if that fails its code is returned
    // and the findings are not shown.
    if (const int code = finishOutput(context); code != kSuccess) {
        return code;
    }
    for (const ModFileOutcome& file : outcome.files) {
        printFindings(context, file);
    }
    context.err << cli_text::modWritten(outcome.files.size(), *output) << '\n';
    // Findings change only the exit code: the files are already written by now, so a script can
    // tell a result that needs attention from a failed run.
    return outcome.checksFoundSomething() ? kUnresolvedReferences : kSuccess;
}

} // namespace tradorel::cli
