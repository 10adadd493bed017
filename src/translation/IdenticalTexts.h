#pragma once

// The same English given the same French: the texts of a kind and the names of a tab left
// untranslated with the English of one the user translates. Nothing is filled without asking
// (French agreement may differ by speaker): the window asks at each text or name stored, the
// command line fills when told to.

#include "translation/LoadedPlugin.h"
#include "translation/Workspace.h"

#include <string_view>
#include <vector>

namespace tradorel {

// True when the entry is left: its record holds its English text still (no marker, or changed
// since its dictionary or the memory).
bool isTextLeft(const Workspace& state, const TextEntry& entry);

// The other entries of `stored`'s kind left with its English text (the text the user just
// stored `stored` from), in list order.
std::vector<TextEntry> identicalTextsLeft(const Workspace& state, const TextEntry& stored);

// Stores `french` into each of `entries` as the text window stores (refused ones skipped); the
// count stored.
int storeIntoIdenticalTexts(Workspace& state, const std::vector<TextEntry>& entries,
                            std::string_view french);

// The other rows of the tab `category` left untranslated (no marker) whose Nom VO is row
// `row`'s, in list order.
std::vector<int> identicalRowsLeft(const Workspace& state, int category, int row);

// Gives each of `rows` the Nom VF `nomVf` as the name dialog does (refused ones skipped); the
// count given.
int storeIntoIdenticalRows(Workspace& state, int category, const std::vector<int>& rows,
                           std::string_view nomVf);

// How many texts and names fillIdentical gave a French text.
struct FilledIdentical {
    int texts = 0;
    int names = 0;
};

// Every text left whose English is that of a text of the same kind translated in the plugin
// (stored, applied at load) or in the memory of texts gets that French text (the plugin's own
// first, then the memory's); every row left (no marker) whose Nom VO is that of a row of the
// same tab given a French name (edited, from the external database or a dictionary) gets that
// name.
FilledIdentical fillIdentical(Workspace& state);

} // namespace tradorel
