#pragma once

// What translate and translate-mod share: their options, the files those name, and what they
// do to each plugin before its save. An option added here serves both commands.

#include "app/SaveOperation.h"
#include "cli/Commands.h"
#include "translation/TextDocument.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tradorel::cli {

// -o, --edits, --texts, --apply-texts, --link-topics, --game-font.
const std::set<std::string>& translateOptions();

// The edits files the options name, read, and what the save is asked to do first.
struct TranslateInputs {
    std::optional<std::string> edits; // the content of --edits
    std::optional<std::string> texts; // the content of --texts
    SaveOptions save;
};

// Reads the files the options name; when one cannot be read, says so and gives exit code 1,
// otherwise 0.
int readTranslateInputs(CommandContext& context, TranslateInputs& inputs);

// Applies the edits files to the loaded plugin, whose file name is `plugin` (the lines of a
// file with the column plugin that name another plugin are left out). Prints the refused
// lines, after `plugin` and " : " when `namePlugin`, and gives exit code 2; otherwise 0.
int applyTranslateInputs(CommandContext& context, AppState& state, const TranslateInputs& inputs,
                         std::string_view plugin, bool namePlugin);

// Applies the texts file to a file of texts of a mod, named `file` (the lines of a file with the
// column plugin that name another file are left out). Prints the refused lines after `file` and
// gives exit code 2; otherwise 0.
int applyDocumentInputs(CommandContext& context, TextDocument& document,
                        const TranslateInputs& inputs, std::string_view file);

// Prints what the work before a save did (the known texts applied, the topic links added), each
// line after `plugin` and " : " when it is given.
void printPreparation(CommandContext& context, const SavePreparation& done,
                      std::string_view plugin = {});

} // namespace tradorel::cli
