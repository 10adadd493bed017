#pragma once

// What a save in the characters the game's fonts draw (GameFont.h) changes before it writes:
// its texts, and the names the references and the game settings take.
// The rows and the external database keep what the user typed.

#include "translation/Workspace.h"

#include <string>
#include <string_view>

namespace tradorel {

// Every long text of the plugin a player reads (a book, a line, a script text, a game
// setting stored by hand... not the plugin's description) that holds a character the fonts lack
// gets, in its record, the characters they draw in its place, as a stored text; a script text takes
// an apostrophe for a double quote, which would end it, and a text the conversion makes longer
// than its kind allows (a rank name, a response beyond what the game shows) stays as it was.
void writeTextsInGameFont(Workspace& state);

// A pair file's bytes with the second text of each pair in the characters the fonts draw.
std::string pairsInGameFont(std::string_view pairs);

} // namespace tradorel
