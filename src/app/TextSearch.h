#pragma once

#include "translation/Row.h"

#include <string>
#include <string_view>

namespace tradorel {

// A Windows-1252 text as a search compares it: small letters without accents, the ligatures
// and the sharp s spelt out ("Œuf" and "oeuf" alike, "Straße" and "strasse" alike).
std::string foldForSearch(std::string_view text);

// What the user looks for in the tabs, matched anywhere in a row's ID, Nom VO or Nom VF, accents
// and letter case ignored.
class RowSearch {
  public:
    // `wanted` in Windows-1252; an empty text matches nothing.
    explicit RowSearch(std::string_view wanted) : wanted_(foldForSearch(wanted)) {}

    bool empty() const { return wanted_.empty(); }
    bool matches(const Row& row) const;

  private:
    bool contains(std::string_view text) const;

    std::string wanted_;
    mutable std::string folded_; // scratch, kept to spare an allocation per text
};

} // namespace tradorel
