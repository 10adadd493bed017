/*
 * Converts text and paths between the core's byte strings and Qt's QString; the Windows-1252 and
 * message helpers first turn their input into UTF-8 and share fromUtf8, while paths use QFile's
 * file name encoding.
 */
#include "ui/QtText.h"

#include "catalogue/Messages.h"
#include "format/Cp1252.h"

#include <QFile>

namespace tradorel::ui {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString fromCp1252(std::string_view bytes) {
    return fromUtf8(cp1252ToUtf8(bytes));
}

QString forDisplay(std::string_view message) {
    return fromUtf8(displayText(message));
}

QString fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace tradorel::ui
