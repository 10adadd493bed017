#pragma once

#include "app/AppState.h"
#include "app/SpellChecker.h"
#include "ui/Prompter.h"

#include <QString>
#include <functional>
#include <optional>

namespace tradorel::ui {

// The window's French spelling: one checker for the session, read at its first use from the
// state's dictionary and the home's personal word list. Without the dictionary, the first use
// says so once through `tellStatus`, and nothing is underlined.
class Spelling {
  public:
    Spelling(AppState& state, Prompter& prompter, std::function<void(const QString&)> tellStatus);

    // The checker, told the plugin's French names as they are now: for a field that opens.
    SpellChecker& prepared();
    // Adds `word` (Windows-1252) to the personal word list; says why when its file could not be
    // written (the word stays known for the session).
    void addToPersonalList(std::string_view word);

  private:
    AppState& state_;
    Prompter& prompter_;
    std::function<void(const QString&)> tellStatus_;
    std::optional<SpellChecker> checker_;
};

} // namespace tradorel::ui
