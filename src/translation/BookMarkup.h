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
// The same for UTF-8 text.
std::string htmlUtf8Text(std::string_view utf8, LineBreaks breaks);

// One way the tags of a translation differ from the original's: a tag the translation holds
// fewer times (`missing` more in the original) or more times (`missing` below zero); or, with no
// tag, the same tags in another order. A tag is its name and its attributes' names ("<DIV
// ALIGN>", Windows-1252): values may differ.
struct TagDifference {
    std::string tag;
    int missing = 0;
    bool operator==(const TagDifference&) const = default;
};

// How the tags of a translation differ from the original's, each tag once, in the order first
// met; empty when they match.
std::vector<TagDifference> tagDifferences(std::string_view original, std::string_view translation);

} // namespace tradorel
