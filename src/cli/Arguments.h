#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tradorel::cli {

// A command line: the words in order, and the options wherever they stood.
struct Arguments {
    std::vector<std::string> words;            // the command and its operands
    std::map<std::string, std::string> values; // "--home" -> "DIR", "-o" -> "OUT"
    std::set<std::string> flags;               // "--help", "--force"
    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> value(const std::string& option) const;
    // The first option given that is not in `allowed` ("--home" and "--help" always are).
    std::optional<std::string> optionOutside(const std::set<std::string>& allowed) const;
};

// Splits the words; nothing, with `problem` set, for an unknown option or a missing value.
std::optional<Arguments> parseArguments(const std::vector<std::string>& words,
                                        std::string& problem);

} // namespace tradorel::cli
