#pragma once

#include <array>
#include <string_view>

namespace tradorel {

// One kind of long text and the dictionary that stores its translations, keyed by the ID of the
// row that shows the record (for skills, the key the skill table gives the skill).
struct TextDictionary {
    std::string_view caption; // the category whose rows the text window lists
    std::string_view recordTag;
    std::string_view textSubrecord;  // the subrecord holding the text
    std::string_view dictionaryFile; // file name inside data/
};

// The five long-text kinds, in the order of the menu "Edition texte". Captions hold
// Windows-1252 bytes.
inline constexpr std::array<TextDictionary, 5> kTextDictionaries = {{
    {"Livre", "BOOK", "TEXT", "Txtbookdata.dat"},
    {"Classe", "CLAS", "DESC", "Txtclasdata.dat"},
    {"Race", "RACE", "DESC", "Txtracedata.dat"},
    {"Comp\xE9tence", "SKIL", "DESC", "Txtskildata.dat"},
    {"Signe de naissance", "BSGN", "DESC", "Txtbsgndata.dat"},
}};

} // namespace tradorel
