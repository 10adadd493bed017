#pragma once

#include "translation/BookMarkup.h"
#include "translation/LineContext.h"

#include <string>
#include <vector>

namespace tradorel {

// What the text window and the review page tell of a long text beside it, in words, Windows-1252.

// One fact of a line's context: "PNJ : Fargoth", "Faction : Mages, rang 3", "Sexe : f\xE9minin",
// "Journal A1_Sleepers >= 10".
std::string contextFactText(const ContextFact& fact);

// Who says a line as the list of lines shows it (speakerName), "(titre)" for the journal entry
// that names its quest.
std::string lineSpeaker(const PluginNames& names, const TextEntry& entry);

// "BALISES DIFFERENTES : " and the differences, ", " between them ("<DIV ALIGN> manquant",
// "<BR> en trop x2", "ordre des balises diff\xE9rent"); empty when there are none.
std::string tagDifferencesMessage(const std::vector<TagDifference>& differences);

} // namespace tradorel
