/*
 * Turns book markup into balanced HTML, and compares the tags of an original with those of its
 * translation. Both paths cut the markup with pieces(), which has parseTag() read each tag.
 * bookToHtml() then passes the tags to an HtmlWriter and escapes the text between them, both
 * appending to one string, while tagDifferences() reduces each tag to its shape and counts the
 * shapes. Text is taken as CP1252 and leaves as UTF-8.
 */
#include "translation/BookMarkup.h"

#include "format/AsciiCase.h"
#include "format/Cp1252.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace tradorel {
namespace {

struct Attribute {
    std::string name; // in capitals
    std::string value;
};

struct Tag {
    std::string name; // in capitals, "/" first for a closing tag
    std::vector<Attribute> attributes;

    // What tells two tags apart: the name and the attributes' names, "<FONT COLOR SIZE>".
    std::string shape() const {
        std::string text = "<" + name;
        for (const Attribute& attribute : attributes) {
            text += " " + attribute.name;
        }
        return text + ">";
    }
    // The first attribute of that name wins, and a missing one reads like an empty one. The names
    // are stored in capitals, so `wanted` must be in capitals too.
    std::string value(std::string_view wanted) const {
        for (const Attribute& attribute : attributes) {
            if (attribute.name == wanted) {
                return attribute.value;
            }
        }
        return {};
    }
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The tag written between '<' and '>'.
Tag parseTag(std::string_view inside) {
    Tag tag;
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < inside.size() && isSpace(inside[at])) {
            ++at;
        }
    };
    // Stops at a space, '=' or '>', and may return an empty word. A slash does not stop it, so a
    // closing tag keeps its "/" in the name.
    const auto word = [&] {
        const std::size_t start = at;
        while (at < inside.size() && !isSpace(inside[at]) && inside[at] != '=' &&
               inside[at] != '>') {
            ++at;
        }
        return inside.substr(start, at - start);
    };
    skipSpaces();
    tag.name = upperAsciiCase(word());
    while (true) {
        skipSpaces();
        if (at >= inside.size()) {
            break;
        }
        Attribute attribute{upperAsciiCase(word()), {}};
        // The word is empty when it stopped at once on '=' or '>'; without a step forward the loop
        // would never end.
        if (attribute.name.empty()) {
            ++at; // a stray character
            continue;
        }
        skipSpaces();
        if (at < inside.size() && inside[at] == '=') {
            ++at;
            skipSpaces();
            if (at < inside.size() && (inside[at] == '"' || inside[at] == '\'')) {
                const char quote = inside[at++];
                const std::size_t end = inside.find(quote, at);
                // A quote that is never closed takes the rest of the tag as its value.
                const std::size_t stop = end == std::string_view::npos ? inside.size() : end;
                attribute.value = std::string(inside.substr(at, stop - at));
                at = stop + (end == std::string_view::npos ? 0 : 1);
            } else {
                attribute.value = std::string(word());
            }
        }
        tag.attributes.push_back(std::move(attribute));
    }
    return tag;
}

// The markup cut into text and tags, in order.
struct Piece {
    bool isTag = false;
    std::string_view text;
    Tag tag;
};

// A '<' with no '>' after it is ordinary text, along with all that follows. The text pieces are
// views into `markup`, which must outlive them.
std::vector<Piece> pieces(std::string_view markup) {
    std::vector<Piece> found;
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t open = markup.find('<', at);
        const std::size_t close =
            open == std::string_view::npos ? std::string_view::npos : markup.find('>', open);
        if (close == std::string_view::npos) {
            found.push_back({false, markup.substr(at), {}});
            break;
        }
        if (open > at) {
            found.push_back({false, markup.substr(at, open - at), {}});
        }
        found.push_back({true, {}, parseTag(markup.substr(open + 1, close - open - 1))});
        at = close + 1;
    }
    return found;
}

// Only what a style may hold safely: letters, digits, spaces, '#', '-', '.' and ','.
std::string styleValue(std::string_view value) {
    // Quotes, ':' and ';' are dropped, so a value can neither end the style attribute it is
    // written into nor start another declaration.
    std::string kept;
    for (const char c : value) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == ' ' || c == '#' || c == '-' || c == '.' || c == ',') {
            kept += c;
        }
    }
    return kept;
}

// An attribute that is missing, or empty once filtered, adds nothing, so the style may come out
// empty.
std::string fontStyle(const Tag& tag) {
    std::string style;
    std::string colour = styleValue(tag.value("COLOR"));
    if (!colour.empty()) {
        // Six hex digits get the "#" that CSS wants. A name such as "red" goes through as it is,
        // and so does "#FF0000", which has seven characters.
        const bool hex =
            colour.size() == 6 && std::ranges::all_of(colour, [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            });
        style += "color:" + std::string(hex ? "#" : "") + colour + ";";
    }
    const std::string face = styleValue(tag.value("FACE"));
    if (!face.empty()) {
        style += "font-family:'" + face + "';";
    }
    const std::string size = styleValue(tag.value("SIZE"));
    if (!size.empty() && std::ranges::all_of(size, [](char c) { return c >= '0' && c <= '9'; })) {
        // The game's sizes 1 to 7, 3 the ordinary one: 8 to 20 points, 12 for 3.
        const int points = std::clamp(std::stoi(size.substr(0, 2)), 1, 7) * 2 + 6;
        style += "font-size:" + std::to_string(points) + "pt;";
    }
    return style;
}

// Writes the HTML of a tag, keeping the elements balanced: a closing tag closes its element and
// those opened inside it, and is dropped when none is open.
class HtmlWriter {
  public:
    explicit HtmlWriter(std::string& html) : html_(html) {}

    // Expects the name in capitals, as parseTag() leaves it. A tag not listed here writes nothing,
    // though the text around it still shows.
    void tag(const Tag& tag) {
        const std::string& name = tag.name;
        if (name == "BR") {
            html_ += "<br>";
        } else if (name == "P") {
            html_ += "<br><br>"; // the game starts a paragraph; it has no end
        } else if (name == "B" || name == "I") {
            open(foldAsciiCase(name), "");
        } else if (name == "DIV") {
            const std::string align = foldAsciiCase(styleValue(tag.value("ALIGN")));
            const bool known = align == "left" || align == "center" || align == "right";
            // An unknown alignment still opens the element, so that its closing tag finds its own
            // div and not an outer one.
            open("div", known ? "text-align:" + align : std::string());
        } else if (name == "FONT") {
            open("span", fontStyle(tag));
        } else if (name == "IMG") {
            // Ended at once and never put on open_, so a later closing FONT tag cannot match this
            // span.
            html_ += "<span class=\"img\" style=\"border:1px solid #888;padding:2px 6px;"
                     "color:#666\">[" +
                     htmlText(tag.value("SRC"), LineBreaks::AsSpaces) + "]</span>";
        } else if (name == "/B" || name == "/I") {
            close(foldAsciiCase(name.substr(1)));
        } else if (name == "/DIV") {
            close("div");
        } else if (name == "/FONT") {
            close("span");
        }
    }

    void closeAll() {
        while (!open_.empty()) {
            html_ += "</" + open_.back() + ">";
            open_.pop_back();
        }
    }

  private:
    // `style` is written unescaped, so it must be made of fixed text and values that went through
    // styleValue().
    void open(const std::string& element, const std::string& style) {
        html_ += "<" + element + (style.empty() ? "" : " style=\"" + style + "\"") + ">";
        open_.push_back(element);
    }
    void close(const std::string& element) {
        // Searched from the innermost element outwards. With div, span and b open, closing span
        // finds it second, so the count is 2: b ends, then span, and div stays open.
        const auto found = std::find(open_.rbegin(), open_.rend(), element);
        if (found == open_.rend()) {
            return;
        }
        const auto count = std::distance(open_.rbegin(), found) + 1;
        for (std::ptrdiff_t closed = 0; closed < count; ++closed) {
            html_ += "</" + open_.back() + ">";
            open_.pop_back();
        }
    }

    std::string& html_;
    std::vector<std::string> open_;
};

std::vector<std::string> shapes(std::string_view markup) {
    std::vector<std::string> found;
    for (const Piece& piece : pieces(markup)) {
        if (piece.isTag) {
            found.push_back(piece.tag.shape());
        }
    }
    return found;
}

} // namespace

std::string bookToHtml(std::string_view markup) {
    std::string html;
    HtmlWriter writer(html);
    for (const Piece& piece : pieces(markup)) {
        if (piece.isTag) {
            writer.tag(piece.tag);
        } else {
            html += htmlText(piece.text, LineBreaks::AsSpaces);
        }
    }
    writer.closeAll();
    return html;
}

std::vector<TagDifference> tagDifferences(std::string_view original, std::string_view translation) {
    const std::vector<std::string> before = shapes(original);
    const std::vector<std::string> after = shapes(translation);
    // The order counts here, but not in the tally below.
    if (before == after) {
        return {};
    }
    std::map<std::string, int> counts; // original's less the translation's
    std::vector<std::string> order;    // first seen first
    for (const auto& [list, step] : {std::pair{&before, 1}, std::pair{&after, -1}}) {
        for (const std::string& shape : *list) {
            // Looked up before the addition, because operator[] would create the entry and hide
            // that the shape is new.
            if (counts.find(shape) == counts.end()) {
                order.push_back(shape);
            }
            counts[shape] += step;
        }
    }
    std::vector<TagDifference> differences;
    for (const std::string& shape : order) {
        if (const int count = counts[shape]; count != 0) {
            differences.push_back({shape, count});
        }
    }
    // An empty result means no difference, so a mere change of order needs an entry of its own.
    if (differences.empty()) {
        differences.emplace_back(); // the same tags, in another order
    }
    return differences;
}

std::string htmlText(std::string_view cp1252, LineBreaks breaks) {
    return htmlUtf8Text(cp1252ToUtf8(cp1252), breaks);
}

std::string htmlUtf8Text(std::string_view text, LineBreaks breaks) {
    std::string escaped;
    escaped.reserve(text.size());
    // Going byte by byte is enough: in UTF-8 the bytes of a longer sequence are 0x80 or above, so
    // none of them can match a case below.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\r':
            // CR LF and a lone LF break the same; a lone CR is rare in a text.
            if (breaks == LineBreaks::AsSpaces) {
                // CR LF gives two spaces, which HTML shows as one under its ordinary white-space
                // rules.
                escaped += ' ';
            }
            break;
        case '\n':
            escaped += breaks == LineBreaks::AsSpaces ? ' ' : '\n';
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace tradorel
