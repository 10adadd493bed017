#pragma once

// The example plugin of examples/: a lighthouse on Gull Rock, written by us in English and in
// French. What a load translates (names of cells, regions, objects and topics, the game
// setting, every reference to a cell, lines of dialogue) and the long texts it leaves to the
// text window (book, class description, header) take their language separately, so that a
// test can describe what `translate` makes of the English plugin: the first French, the
// second English.

#include <filesystem>
#include <string>

namespace tradorel::test {

enum class Language { English, French };

// The bytes of the plugin file.
std::string gullRock(Language names, Language texts);

// The examples folder of the source tree.
std::filesystem::path examplesDir();

} // namespace tradorel::test
