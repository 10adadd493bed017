#pragma once

// The consistency of a translation's names: the English names given more than one French name,
// and the translated texts that name a thing in English but not in French.

#include "dictionary/LongTextKinds.h"
#include "translation/Workspace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tradorel {

// Where a French name was given.
enum NameSource : std::uint8_t {
    kFromPlugin = 1,   // a row of the plugin
    kFromDatabase = 2, // the external database
};

struct GivenName {
    std::string french;       // Windows-1252
    std::uint8_t sources = 0; // NameSource bits
};

// An English name given two French names or more, each once, in the order met: the plugin's rows
// in tab order, then the external database.
struct NameConflict {
    std::string english;
    std::vector<GivenName> given;
};

// A translated text whose English holds a thing's English name (as whole words, letter case as
// written) while its French holds none of that thing's French names (letter case aside).
struct MissingName {
    const LongTextKind* kind = nullptr;
    std::string key;
    std::int32_t record = 0;
    std::string field;               // the subrecord that holds the text
    std::string english;             // the thing's English name
    std::vector<std::string> french; // its French names
};

struct ConsistencyReport {
    std::vector<NameConflict> conflicts;
    std::vector<MissingName> missing;
    bool empty() const { return conflicts.empty() && missing.empty(); }
};

// The names compared: the plugin's translated rows and the external database; the things looked
// for in the texts: those and every entry of the category dictionaries. Only the dictionary
// files there are are read (the loaded plugin's are taken again when unchanged); none is made.
// A name is looked for only from its first word (an index of the names by first word), so the
// time grows with the texts' words, not with names times texts.
ConsistencyReport consistencyOf(const Workspace& state);

} // namespace tradorel
