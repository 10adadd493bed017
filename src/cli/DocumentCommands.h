#pragma once

// texts, translate, dict build, suggest and review on a file of texts that is no plugin
// (translation/TextDocument.h): each command takes one where it takes a plugin, told by its
// name and folders (documentKindOf), and hands it here.

#include "cli/Commands.h"
#include "translation/DocumentTranslation.h"
#include "translation/TextDocument.h"

#include <optional>
#include <string>

namespace tradorel::cli {

// The file read as a document of `kind`, or nothing once its refusal is told.
std::optional<TextDocument>
readDocumentForCommand(CommandContext& context, const DocumentKind& kind, const std::string& file);
// Tells what the dictionary could not give: the damage met, the French texts refused.
void reportDocumentTranslation(CommandContext& context, const DocumentTranslation& done);

int documentTextsCommand(CommandContext& context, const DocumentKind& kind,
                         const std::string& file);
int documentTranslateCommand(CommandContext& context, const DocumentKind& kind,
                             const std::string& file);
// --vo names the English file, of `kind`; --vf must name one of the same kind.
int documentDictBuildCommand(CommandContext& context, const DocumentKind& kind);
int documentReviewCommand(CommandContext& context, const DocumentKind& kind,
                          const std::string& file);

} // namespace tradorel::cli
