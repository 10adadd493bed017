#pragma once

// The arguments of a message in ICU's MessageFormat, the syntax of OpenMW's localisation files:
// "{days}", "{count, plural, one {# day} other {# days}}", "{sex, select, ...}" and the
// arguments nested in their forms. Parsed by ICU itself (MessagePattern), never by hand.

#include "format/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// The names of the arguments `message` (UTF-8) uses, each once, sorted; a numbered argument is
// named by its number. A MessageSyntax error when the text does not parse (`subject`: `key`).
Result<std::vector<std::string>> messageArguments(std::string_view message, std::string_view key);

// Why `french` may not stand for `english`: a MessageSyntax error when either does not parse, an
// ArgumentsChanged error when their arguments differ; nothing when it may.
std::optional<Error> refuseMessageTranslation(std::string_view key, std::string_view english,
                                              std::string_view french);

} // namespace tradorel
