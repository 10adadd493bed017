#pragma once

#include "dictionary/CategoryTable.h"

#include <span>
#include <string_view>

namespace tradorel {

// Which records hold the texts of a kind, and so which entries the text window lists for it.
enum class TextEntries {
    // One entry per row of the records of the kind's tag: the rows of the category found by that
    // tag, or for skills, which have no tab, the skill list.
    RecordRows,
};

// One kind of long text a player reads. Adding a kind is one entry of the table: the text
// window, its menu, the dictionary builder and the command line all read it. Texts are
// Windows-1252 bytes.
struct LongTextKind {
    std::string_view name;           // ASCII, the kind column of the command line's texts
    std::string_view caption;        // the window's title
    std::string_view menuItem;       // the item of "Edition texte", '&' before its access letter
    std::string_view recordTag;      // the records holding the texts
    std::string_view textSubrecord;  // the subrecord holding the text
    std::string_view dictionaryFile; // the text dictionary inside data/
    TextEntries entries;
};

// Every kind, in the order of the menu "Edition texte".
std::span<const LongTextKind> longTextKinds();

// The category whose rows the kind lists: the one with the kind's record tag; null for the
// skills (listed from the skill list) and for the kinds with entries of their own.
const Category* categoryOfKind(const LongTextKind& kind);

// The kind whose name is `name`, if any.
const LongTextKind* findLongTextKind(std::string_view name);

} // namespace tradorel
