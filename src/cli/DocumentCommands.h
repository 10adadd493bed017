#pragma once

// texts, translate, dict build and review on a file of texts that is no plugin
// (translation/TextDocument.h): each command takes one where it takes a plugin, told by its
// name and folders (documentKindOf), and hands it here.

#include "cli/Commands.h"
#include "translation/TextDocument.h"

#include <string>

namespace tradorel::cli {

int documentTextsCommand(CommandContext& context, const DocumentKind& kind,
                         const std::string& file);
int documentTranslateCommand(CommandContext& context, const DocumentKind& kind,
                             const std::string& file);
// --vo names the English file, of `kind`; --vf must name one of the same kind.
int documentDictBuildCommand(CommandContext& context, const DocumentKind& kind);
int documentReviewCommand(CommandContext& context, const DocumentKind& kind,
                          const std::string& file);

} // namespace tradorel::cli
