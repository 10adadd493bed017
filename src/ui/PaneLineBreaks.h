#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel::ui {

// A plain-text pane keeps a text as paragraphs: every line break of the text it is given (CR LF,
// a lone CR or a lone LF) becomes one paragraph separator, and which of the three it was is
// lost. These functions carry a Windows-1252 text across that edge and back.

// The line breaks of `text` in order, each "\r\n", "\r" or "\n", split as the pane splits them.
std::vector<std::string_view> lineBreaks(std::string_view text);

// The pane's raw text (its lines separated by paragraph or line separators) as Windows-1252
// bytes, its line breaks written as `form`, the text it was filled with, wrote its own: with as
// many lines, one for one and in order; otherwise the lines it begins and ends with as `form`
// does keep their breaks, and every other break is the one `form` uses most (the first seen of
// equals; CR LF when it has none). Nothing when the text holds a character Windows-1252 cannot
// hold.
std::optional<std::string> bytesOfPaneText(const QString& paneText, std::string_view form);

} // namespace tradorel::ui
