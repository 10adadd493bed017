#pragma once

// OpenMW's localisation files (l10n/<Context>/<language>.yaml): a YAML map of message keys to
// messages in ICU's MessageFormat, read and written with yaml-cpp. Block scalars ("|", ">")
// read as YAML reads them.

#include "translation/TextDocument.h"

namespace tradorel {

// One entry per message, in the file's order, keyed "<context>/<message key>". Refused: a file
// that does not parse (DocumentSyntax), one whose top is no map or holds another value than a
// text, or a key or text holding a noncharacter, which YAML does not admit (NotATableOfTexts). An
// empty file holds no message.
DocumentRead readLocalisationFile(std::string_view bytes, const std::filesystem::path& file,
                                  std::string_view context,
                                  std::vector<DocumentValue>* values = nullptr);

// The map of the entries' message keys to their French texts, in their order, UTF-8 as it is
// (the format has no values besides its texts).
std::string writeLocalisationFile(const std::vector<DocumentEntry>& entries,
                                  const std::vector<DocumentValue>& values = {});

} // namespace tradorel
