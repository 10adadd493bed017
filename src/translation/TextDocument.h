#pragma once

// A file of texts that is no plugin: the localisation files of OpenMW's Lua mods
// (l10n/<Context>/en.yaml) and the translation tables of MWSE's (i18n/eng.lua). Each is read
// into entries, one per text, translated from the dictionary of its kind and written back in
// its own format. These files may hold any character: their texts stay UTF-8 throughout, in
// the entries and in their dictionaries (the Windows-1252 rule is the plugins').

#include "format/Result.h"
#include "translation/Marker.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// One text of such a file. Texts are UTF-8.
struct DocumentEntry {
    // Where it stands in the file: the message key (l10n), or the keys from the returned table
    // down to the string (i18n).
    std::vector<std::string> path;
    // Its key in the dictionary: "<Context>/<message key>", or the path (documentKey).
    std::string key;
    std::string english;
    std::string french; // what the output holds: the English until a translation is stored
    Marker marker = Marker::None; // how it got its French text (Changed: the dictionary's
                                  // English text is another, its French not applied)
    // The positions in `path` of keys that are an array's indexes (i18n: numbers from 1),
    // written back as numbers.
    std::vector<std::size_t> indexKeys;

    bool operator==(const DocumentEntry&) const = default;
};

// A value of such a file that is no text (i18n: a number or a boolean), written back as it
// stood: never one of the texts.
struct DocumentValue {
    std::vector<std::string> path;
    std::vector<std::size_t> indexKeys;
    std::string literal;    // as the file's format writes it
    std::size_t before = 0; // the index of the entry it is written before

    bool operator==(const DocumentValue&) const = default;
};

// The entries a reader found, or why the file is refused (an Error naming `file`).
using DocumentRead = Result<std::vector<DocumentEntry>>;

// What differs between the formats: one row each (documentKinds).
struct DocumentKind {
    std::string_view name;           // ASCII: the kind column of texts
    std::string_view folder;         // the folder the files stand in (for l10n, two levels up)
    std::string_view extension;      // of the files of every language
    std::string_view englishFile;    // the file read
    std::string_view frenchFile;     // the file a translation writes, beside it
    std::string_view dictionaryFile; // the text dictionary inside data/ (triples, UTF-8)
    std::string_view caption;        // Windows-1252, as the dictionary builder's report names it
    // The folder holding the file names the context its keys start with (l10n/<Context>/).
    bool contextFolder = false;
    // Reads the bytes of `file` (context: the name of its folder when contextFolder), its values
    // that are no texts into `values`.
    DocumentRead (*read)(std::string_view bytes, const std::filesystem::path& file,
                         std::string_view context, std::vector<DocumentValue>* values) = nullptr;
    // The file holding `entries`' French texts, in their order, and `values` as they were.
    std::string (*write)(const std::vector<DocumentEntry>& entries,
                         const std::vector<DocumentValue>& values) = nullptr;
    // Why `french` may not stand for the entry's English text (an argument or placeholder lost
    // or changed, a message that does not parse), or nothing.
    std::optional<Error> (*refuseTranslation)(const DocumentEntry& entry,
                                              std::string_view french) = nullptr;
};

// Every kind.
std::span<const DocumentKind> documentKinds();

// The kind of file `file` is, told by its name and folders: `<language>.yaml` in a folder under
// one named l10n, `<language>.lua` in a folder named i18n (letter case of the names ignored);
// null for any other file (a plugin).
const DocumentKind* documentKindOf(const std::filesystem::path& file);

// The kind of `file` when it is its kind's English file (en.yaml, eng.lua: the names OpenMW and
// MWSE look for, in their letter case), the one a mod's folder is translated from; null for
// another language's file and for any other file.
const DocumentKind* englishFileKind(const std::filesystem::path& file);

// Where the translation of the English file `english` goes: its kind's French file beside it.
std::filesystem::path frenchFileBeside(const DocumentKind& kind,
                                       const std::filesystem::path& english);

// The kind named `name` (the kind column), if any.
const DocumentKind* findDocumentKind(std::string_view name);

// True for the dictionary files of these kinds (by name, letter case ignored): their texts are
// UTF-8.
bool holdsUtf8Texts(const std::filesystem::path& dictionary);

// A document's key of a path: its keys joined by '/', a '/' or '\' inside a key escaped with '\'
// (so that nested tables and keys holding dots or slashes never meet), after the context when
// there is one.
std::string documentKey(std::string_view context, const std::vector<std::string>& path);

// A file of texts read whole.
struct TextDocument {
    const DocumentKind* kind = nullptr;
    std::filesystem::path file;
    std::vector<DocumentEntry> entries; // in the order of the file
    std::vector<DocumentValue> values;  // its values that are no texts
};

// Reads `file` as a document of `kind`: refused when it cannot be read or is not of its format.
Result<TextDocument> readTextDocument(const DocumentKind& kind, const std::filesystem::path& file);

// Refuses the first French text of `entries` that may not stand for its English one.
std::optional<Error> refuseTranslations(const DocumentKind& kind,
                                        const std::vector<DocumentEntry>& entries);

} // namespace tradorel
