#pragma once

#include "dictionary/Paths.h"
#include "ui/Prompter.h"

namespace tradorel::ui {

// "Réinitialiser fichier": warns and asks; on Yes empties the external database down to its
// placeholder pair and confirms. No changes nothing. Window thread.
void resetExternalDatabaseAsking(const HomePaths& paths, Prompter& prompter);

// "Réinitialiser la mémoire des textes": warns and asks; on Yes empties the memory of texts and
// confirms. True when it was emptied. Window thread.
bool resetTextMemoryAsking(const HomePaths& paths, Prompter& prompter);

} // namespace tradorel::ui
