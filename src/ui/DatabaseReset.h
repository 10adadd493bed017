#pragma once

#include "dictionary/Paths.h"
#include "ui/Prompter.h"

namespace tradorel::ui {

// "Réinitialiser fichier": warns and asks; on Yes empties the external database down to its
// placeholder pair and confirms. No changes nothing. Window thread.
void resetExternalDatabaseAsking(const HomePaths& paths, Prompter& prompter);

} // namespace tradorel::ui
