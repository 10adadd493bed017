#pragma once

// The example plugin of examples/: a lighthouse on Gull Rock, written by us in English and in
// French. Names (cells, regions, objects, the game setting and every reference to a cell) and
// long texts (book, class description, dialogue, header) take their language separately, so
// that a test can describe what `translate` makes of the English plugin: French names,
// English texts.

#include <filesystem>
#include <string>

namespace tradorel::test {

enum class Language { English, French };

// The bytes of the plugin file.
std::string gullRock(Language names, Language texts);

// The examples folder of the source tree.
std::filesystem::path examplesDir();

} // namespace tradorel::test
