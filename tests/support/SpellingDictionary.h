#pragma once

#include "support/PluginBuilder.h"

#include <filesystem>

namespace tradorel::test {

// A tiny French Hunspell dictionary in UTF-8, as Debian's is, written to `folder`; returns its
// stem (the path less ".aff" and ".dic"). Its words: épée, fer, de, le, la, chevalier, maison,
// œuvre, peut-être, garde.
inline std::filesystem::path writeSpellingDictionary(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    writeFile(folder / "fr_TEST.aff",
              "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzéèàêçùôûîœ\nWORDCHARS -'’\n");
    writeFile(folder / "fr_TEST.dic",
              "10\népée\nfer\nde\nle\nla\nchevalier\nmaison\nœuvre\npeut-être\ngarde\n");
    return folder / "fr_TEST";
}

} // namespace tradorel::test
