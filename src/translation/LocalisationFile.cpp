#include "translation/LocalisationFile.h"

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
    return Error{.kind = ErrorKind::NotATableOfTexts,
                 .file = file,
                 .detail = std::string(typeName(node)),
                 .subject = std::move(subject)};
}

} // namespace

DocumentRead readLocalisationFile(std::string_view bytes, const std::filesystem::path& file,
                                  std::string_view context, std::vector<DocumentValue>*) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(bytes));
    } catch (const YAML::Exception& problem) {
        return Error{.kind = ErrorKind::DocumentSyntax, .file = file, .detail = problem.what()};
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
        // A text of several lines in double quotes, where every character reads back as it was
        // (a block scalar would lose trailing spaces and blank lines of some texts).
        if (entry.french.find('\n') != std::string::npos) {
            out << YAML::DoubleQuoted;
        }
        out << entry.french;
    }
    out << YAML::EndMap;
    return std::string(out.c_str()) + "\n";
}

} // namespace tradorel
