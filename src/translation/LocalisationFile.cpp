#include "translation/LocalisationFile.h"

#include <algorithm>
#include <cstdint>
#include <unicode/utf8.h>
#include <yaml-cpp/yaml.h>

namespace tradorel {
namespace {

std::string_view typeName(const YAML::Node& node) {
    switch (node.Type()) {
    case YAML::NodeType::Map:
        return "map";
    case YAML::NodeType::Sequence:
        return "sequence";
    case YAML::NodeType::Null:
        return "null";
    default:
        return "scalar";
    }
}

Error notTexts(const std::filesystem::path& file, std::string subject, const YAML::Node& node) {
    return Error::notATableOfTexts(file, std::move(subject), std::string(typeName(node)));
}

// Whether a UTF-8 text holds a noncharacter (U+FDD0 to U+FDEF, or the last two code points of a
// plane): YAML admits none in a file, and its writer would put U+FFFD in their place.
bool holdsNoncharacter(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto size = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < size;) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, size, c);
        if (U_IS_UNICODE_NONCHAR(c)) {
            return true;
        }
    }
    return false;
}

// Whether a text must be written in double quotes to read back as it is: a plain scalar loses
// its line breaks, trailing carriage returns and tabs.
bool needsQuotes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

} // namespace

DocumentRead readLocalisationFile(std::string_view bytes, const std::filesystem::path& file,
                                  std::string_view context, std::vector<DocumentValue>*) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(bytes));
    } catch (const YAML::Exception& problem) {
        return Error::documentSyntax(file, problem.what());
    }
    std::vector<DocumentEntry> entries;
    if (root.IsNull()) {
        return entries;
    }
    if (!root.IsMap()) {
        return notTexts(file, {}, root);
    }
    for (const auto& message : root) {
        if (!message.first.IsScalar()) {
            return notTexts(file, {}, message.first);
        }
        std::vector<std::string> path{message.first.Scalar()};
        std::string key = documentKey(context, path);
        if (!message.second.IsScalar()) {
            return notTexts(file, std::move(key), message.second);
        }
        const std::string& text = message.second.Scalar();
        if (holdsNoncharacter(path.front()) || holdsNoncharacter(text)) {
            return Error::notATableOfTexts(file, std::move(key), "noncharacter");
        }
        entries.push_back({std::move(path), std::move(key), text, text});
    }
    return entries;
}

std::string writeLocalisationFile(const std::vector<DocumentEntry>& entries,
                                  const std::vector<DocumentValue>&) {
    YAML::Emitter out;
    out.SetOutputCharset(YAML::EmitNonAscii);
    out << YAML::BeginMap;
    for (const DocumentEntry& entry : entries) {
        out << YAML::Key << entry.path.front() << YAML::Value;
        // A text of several lines, or with another control character, in double quotes, where
        // every character reads back as it was (a block scalar would lose trailing spaces and
        // blank lines of some texts).
        if (needsQuotes(entry.french)) {
            out << YAML::DoubleQuoted;
        }
        out << entry.french;
    }
    out << YAML::EndMap;
    return std::string(out.c_str()) + "\n";
}

} // namespace tradorel
