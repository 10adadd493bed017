#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// The markup of a book as the game reads it: DIV ALIGN, FONT COLOR/FACE/SIZE, BR, P, B, I and
// IMG, letter case ignored, everything between tags shown as text, line breaks of the text
// shown as spaces.

// The book as HTML that shows it as the game does (in UTF-8; the text is Windows-1252): only
// the tags above become HTML, with their attributes checked and rewritten, every element closed
// in order; an image is a framed placeholder naming its file; any other tag is dropped; every
// other character is escaped.
std::string bookToHtml(std::string_view markup);

// What a line break of a text becomes in HTML text: kept (a pre-formatted cell) or a space (the
// game's markup, where only tags break lines).
enum class LineBreaks { Kept, AsSpaces };

// Windows-1252 bytes as HTML text in UTF-8: &, <, > and " escaped, CR dropped or, like LF, made a
// space.
std::string htmlText(std::string_view cp1252, LineBreaks breaks);

// How the tags of a translation differ from the original's, one phrase each, in Windows-1252:
// "<DIV ALIGN> manquant", "<BR> en trop" (a tag is its name and its attributes' names; values
// may differ), or "ordre des balises diff\xE9rent" when the same tags come in another order.
// Empty when they match.
std::vector<std::string> tagDifferences(std::string_view original, std::string_view translation);

// "BALISES DIFFERENTES : " and the differences, ", " between them; empty when there are none.
std::string tagDifferencesMessage(const std::vector<std::string>& differences);

} // namespace tradorel
