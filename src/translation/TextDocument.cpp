/*
 * Ties each format of text file to its reader, writer and translation check through one table,
 * kKinds, which the functions here search by path, by name or by dictionary file. A file's kind is
 * found first; readTextDocument then reads it through the kind's functions, and refuseTranslations
 * checks its French texts.
 */
#include "translation/TextDocument.h"

#include "format/AsciiCase.h"
#include "format/WholeFile.h"
#include "translation/LocalisationFile.h"
#include "translation/LuaPlaceholders.h"
#include "translation/LuaTableFile.h"
#include "translation/MessageArguments.h"

#include <array>

namespace tradorel {
namespace {

// Adapts the check to the signature the table's function pointer needs, as refuseLuaText does for
// the other format.
std::optional<Error> refuseMessage(const DocumentEntry& entry, std::string_view french) {
    return refuseMessageTranslation(entry.key, entry.english, french);
}

std::optional<Error> refuseLuaText(const DocumentEntry& entry, std::string_view french) {
    return refuseLuaTranslation(entry.key, entry.english, french);
}

constexpr std::array<DocumentKind, 2> kKinds = {{
    {.name = "l10n",
     .folder = "l10n",
     .extension = ".yaml",
     .englishFile = "en.yaml",
     .frenchFile = "fr.yaml",
     .dictionaryFile = "Txtl10ndata.dat",
     .caption = "Localisation OpenMW",
     .contextFolder = true,
     .read = readLocalisationFile,
     .write = writeLocalisationFile,
     .refuseTranslation = refuseMessage},
    {.name = "i18n",
     .folder = "i18n",
     .extension = ".lua",
     .englishFile = "eng.lua",
     .frenchFile = "fra.lua",
     .dictionaryFile = "Txti18ndata.dat",
     .caption = "Traductions MWSE",
     .read = readLuaTableFile,
     .write = writeLuaTableFile,
     .refuseTranslation = refuseLuaText},
}};

std::string foldedName(const std::filesystem::path& path) {
    return foldAsciiCase(path.filename().string());
}

} // namespace

std::span<const DocumentKind> documentKinds() {
    return kKinds;
}

const DocumentKind* documentKindOf(const std::filesystem::path& file) {
    // Made absolute first, so that a bare "en.yaml" given from inside its own folder still has
    // parent folders to test.
    const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
    const std::string name = foldedName(absolute);
    for (const DocumentKind& kind : kKinds) {
        // For l10n/Foo/en.yaml the folder tested is two levels up, past the context Foo; for
        // i18n/eng.lua it is the one holding the file.
        const std::filesystem::path folder =
            kind.contextFolder ? absolute.parent_path().parent_path() : absolute.parent_path();
        // The name must be longer than the extension: a file called just ".yaml" names no
        // language.
        if (name.size() > kind.extension.size() && name.ends_with(kind.extension) &&
            foldedName(folder) == kind.folder) {
            return &kind;
        }
    }
    return nullptr;
}

const DocumentKind* englishFileKind(const std::filesystem::path& file) {
    const DocumentKind* kind = documentKindOf(file);
    // The name is compared in its exact letter case here, though documentKindOf ignores it:
    // "EN.yaml" has a kind but is not its English file.
    return kind != nullptr && file.filename() == kind->englishFile ? kind : nullptr;
}

std::filesystem::path frenchFileBeside(const DocumentKind& kind,
                                       const std::filesystem::path& english) {
    return english.parent_path() / kind.frenchFile;
}

const DocumentKind* findDocumentKind(std::string_view name) {
    for (const DocumentKind& kind : kKinds) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

bool holdsUtf8Texts(const std::filesystem::path& dictionary) {
    const std::string name = foldedName(dictionary);
    for (const DocumentKind& kind : kKinds) {
        if (name == foldAsciiCase(kind.dictionaryFile)) {
            return true;
        }
    }
    return false;
}

std::string documentKey(std::string_view context, const std::vector<std::string>& path) {
    std::string key(context);
    for (const std::string& part : path) {
        // The first part is told by its address, not by an empty key, so an empty first part still
        // counts: {"", "a"} gives "/a", while {"a"} gives "a".
        if (!key.empty() || &part != &path.front()) {
            key += '/';
        }
        for (const char c : part) {
            // The backslash is escaped too, otherwise the path {"a\", "b"} and the single key
            // "a/b" would both give "a\/b".
            if (c == '/' || c == '\\') {
                key += '\\';
            }
            key += c;
        }
    }
    return key;
}

Result<TextDocument> readTextDocument(const DocumentKind& kind, const std::filesystem::path& file) {
    const std::optional<std::string> bytes = readExistingFile(file);
    if (!bytes) {
        return Error::cannotOpen(file);
    }
    // The context is the name of the folder holding the file, taken from the absolute path so that
    // a relative one has it too; other kinds pass an empty context.
    const std::string context =
        kind.contextFolder
            ? std::filesystem::absolute(file).lexically_normal().parent_path().filename().string()
            : std::string();
    std::vector<DocumentValue> values;
    DocumentRead entries = kind.read(*bytes, file, context, &values);
    if (!entries) {
        return entries.error();
    }
    // The document keeps a pointer to `kind`, which must outlive it; the rows of kKinds last as
    // long as the program.
    return TextDocument{&kind, file, std::move(entries).value(), std::move(values)};
}

std::optional<Error> refuseTranslations(const DocumentKind& kind,
                                        const std::vector<DocumentEntry>& entries) {
    for (const DocumentEntry& entry : entries) {
        // A text still equal to its English is not checked, so an entry left untranslated cannot
        // get the file refused.
        if (entry.french != entry.english) {
            if (auto refusal = kind.refuseTranslation(entry, entry.french)) {
                return refusal;
            }
        }
    }
    return std::nullopt;
}

} // namespace tradorel
