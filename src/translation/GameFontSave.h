#pragma once

// What a save in the characters the game's fonts draw (GameFont.h) changes before it writes:
// the texts stored since the load, and the names the references and the game settings take.
// The rows and the external database keep what the user typed.

#include "translation/Workspace.h"

#include <string>
#include <string_view>

namespace tradorel {

// Every text stored since the load (a book, a line, a script text, a game setting...) that
// holds a character the fonts lack gets, in its record, the characters they draw in its place;
// a script text takes an apostrophe for a double quote, which would end it.
void writeStoredTextsInGameFont(Workspace& state);

// A pair file's bytes with the second text of each pair in the characters the fonts draw.
std::string pairsInGameFont(std::string_view pairs);

} // namespace tradorel
