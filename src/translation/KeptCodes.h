#pragma once

// Which codes the game replaces in a long text (TextCodes.h), by the entry's kind and, for a
// script text, by its place in the source: the message of a MessageBox has format codes.

#include "format/Error.h"
#include "format/RecordStore.h"
#include "format/TextCodes.h"
#include "translation/LoadedPlugin.h"

#include <optional>
#include <string_view>

namespace tradorel {

// The codes of the entry's text: defines in dialogue, the journal and books; format codes and
// defines in a MessageBox message (the first quoted string after the word MessageBox); defines
// in the other script texts; none elsewhere.
TextCodes textCodesOf(const RecordStore& store, const TextEntry& entry);

// The refusal of `translation` for the entry when it does not keep the codes of the entry's
// English text (FormatCodeMissing, FormatCodeAdded, FormatCodesReordered, TextDefineMissing,
// `subject` the entry's key, `code` what it lacks); nothing when it keeps them.
std::optional<Error> codesRefusal(const RecordStore& store, const TextEntry& entry,
                                  std::string_view translation);

} // namespace tradorel
