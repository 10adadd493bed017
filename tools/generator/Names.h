#pragma once

#include "generator/Random.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tradorel::gen {

// A player-visible name in both languages (Windows-1252 bytes). The two may be equal: many
// proper names keep their spelling in French.
struct NamePair {
    std::string english;
    std::string french;
};

// Invents names in the style of a record kind ("WEAP", "NPC_", "CELL", "GMST"...), English and
// French together, from word lists and invented proper names. Every pair it gives is new: its
// texts appear in no earlier pair, so a name drawn for the plugin is found only in the files the
// caller put it in. French texts carry accented letters (e acute, c cedilla, the oe ligature...).
class NameFactory {
  public:
    explicit NameFactory(Random& random);

    // A fresh pair in the style of `tag`, each text at most `longest` bytes.
    NamePair fresh(std::string_view tag, std::size_t longest);
    // A fresh French text for an English text that already has one (a second translation).
    std::string freshFrench(std::string_view tag, std::size_t longest);
    // A sentence of dialogue or a book page, `length` bytes or a little less.
    std::string prose(std::size_t length);
    // An invented proper name, sometimes with an accented letter.
    std::string properName();

  private:
    bool claim(const NamePair& pair);

    Random& random_;
    std::vector<std::string> towns_;
    std::unordered_set<std::string> used_;
};

} // namespace tradorel::gen
