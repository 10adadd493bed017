#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

namespace tradorel::ui {

// Conversions at the edge between the core's texts and paths and Qt's.
QString fromUtf8(std::string_view text);
QString fromCp1252(std::string_view bytes);
// A message text for a dialog: its "\r" line breaks made "\n".
QString forDisplay(std::string_view message);
QString fromPath(const std::filesystem::path& path);
std::filesystem::path toPath(const QString& path);

} // namespace tradorel::ui
