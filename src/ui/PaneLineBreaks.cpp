/*
 * Turns the text of an edit pane back into code-page bytes while keeping the line breaks of the
 * text it came from. The pane knows only separators, not which bytes each stood for, so
 * lineBreaks() lists those of the original and bytesOfPaneText() deals them out again to the
 * separators. The lists hold views into the original text, which must outlive them.
 */
#include "ui/PaneLineBreaks.h"

#include "format/Cp1252.h"
#include "ui/QtText.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace tradorel::ui {
namespace {

bool isLineSeparator(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The break `breaks` holds most; of equals, the first seen.
std::string_view commonestBreak(const std::vector<std::string_view>& breaks) {
    constexpr std::array<std::string_view, 3> kForms{"\r\n", "\r", "\n"};
    std::array<std::size_t, kForms.size()> counts{};
    for (const std::string_view seen : breaks) {
        for (std::size_t form = 0; form < kForms.size(); ++form) {
            counts[form] += seen == kForms[form] ? 1 : 0;
        }
    }
    // A text without breaks keeps this default, so lines added to it are parted by "\r\n".
    std::string_view commonest = kForms[0];
    std::size_t most = 0;
    for (const std::string_view seen : breaks) {
        for (std::size_t form = 0; form < kForms.size(); ++form) {
            // The strict comparison lets the first seen win a tie: with one "\n" followed by one
            // "\r\n", the result is "\n".
            if (seen == kForms[form] && counts[form] > most) {
                most = counts[form];
                commonest = kForms[form];
            }
        }
    }
    return commonest;
}

// The lines between the breaks of `text`, as the pane shows them.
QStringList formLines(std::string_view text, const std::vector<std::string_view>& breaks) {
    QStringList lines;
    std::size_t start = 0;
    for (const std::string_view lineBreak : breaks) {
        // The position comes from the distance between the two pointers, which holds only when
        // `breaks` are views into this same `text`.
        const auto at = static_cast<std::size_t>(lineBreak.data() - text.data());
        lines << fromCp1252(text.substr(start, at - start));
        start = at + lineBreak.size();
    }
    lines << fromCp1252(text.substr(start));
    return lines;
}

// Gives one line more than there are separators, so an empty text gives one empty line. A plain
// "\n" is not a separator here and stays inside its line.
QStringList paneLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (isLineSeparator(text[at])) {
            lines << text.mid(start, at - start);
            start = at + 1;
        }
    }
    lines << text.mid(start);
    return lines;
}

} // namespace

std::vector<std::string_view> lineBreaks(std::string_view text) {
    std::vector<std::string_view> breaks;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r') {
            const bool crLf = at + 1 < text.size() && text[at + 1] == '\n';
            breaks.push_back(text.substr(at, crLf ? 2 : 1));
            // Steps over the "\n" of a pair so that it is not counted again: "a\r\n\rb" gives
            // "\r\n" and "\r".
            at += crLf ? 1 : 0;
        } else if (text[at] == '\n') {
            breaks.push_back(text.substr(at, 1));
        }
    }
    return breaks;
}

std::optional<std::string> bytesOfPaneText(const QString& paneText, std::string_view form) {
    const std::vector<std::string_view> breaks = lineBreaks(form);
    const QStringList lines = paneLines(paneText);
    // Cannot go below zero, as paneLines() returns at least one line.
    const std::size_t separators = static_cast<std::size_t>(lines.size()) - 1;

    std::vector<std::string_view> written(separators, commonestBreak(breaks));
    // With as many separators as before, breaks are matched by position, even when the words of
    // the lines have changed.
    if (separators == breaks.size()) {
        written = breaks;
    } else {
        // Lines were added or taken away: the lines kept at either end keep their breaks.
        const QStringList shown = formLines(form, breaks);
        std::size_t kept = 0;
        for (; kept < separators && kept < breaks.size() && lines[kept] == shown[kept]; ++kept) {
            written[kept] = breaks[kept];
        }
        // Matches from the end, each line taking back the break before it. With "a\r\nb\nc" and a
        // line x added after a, the first pass keeps "\r\n" after a, and this one gives "\n"
        // before c and "\r\n" before b. The bound `separators - kept` stops it from overwriting
        // what the first pass set.
        for (std::size_t fromEnd = 1; fromEnd <= separators - kept && fromEnd <= breaks.size();
             ++fromEnd) {
            const auto back = static_cast<qsizetype>(fromEnd);
            if (lines[lines.size() - back] != shown[shown.size() - back]) {
                break;
            }
            written[separators - fromEnd] = breaks[breaks.size() - fromEnd];
        }
    }

    std::string bytes;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        // A lone surrogate would become a replacement character on the way to UTF-8.
        const QString& shownLine = lines[line];
        const bool surrogate = std::any_of(shownLine.begin(), shownLine.end(),
                                           [](QChar c) { return c.isSurrogate(); });
        const std::optional<std::string> text =
            surrogate ? std::nullopt : utf8ToCp1252(shownLine.toStdString());
        if (!text) {
            // One line that the code page cannot hold fails the whole text, so the caller never
            // gets a part of it.
            return std::nullopt;
        }
        bytes += *text;
        // The last line has no break after it. A text that ends in a break has an empty last line,
        // so its final break is still written.
        if (static_cast<std::size_t>(line) < separators) {
            bytes += written[static_cast<std::size_t>(line)];
        }
    }
    return bytes;
}

} // namespace tradorel::ui
