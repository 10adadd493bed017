/*
 * Sorts the words of a command line into operands, options with a value and flags, then answers
 * questions about them. Parsing knows the options of the whole program; whether a given command
 * accepts them is settled afterwards by optionOutside, with that command's own set. Both spellings
 * of an option are reduced to one while parsing, so later lookups use "-o" and "--help".
 */
#include "cli/Arguments.h"

#include "catalogue/CliTexts.h"

namespace tradorel::cli {
namespace {

// An option listed here takes the next word with it. A new option must be added to this set or to
// the flags below, or parsing refuses it as unknown.
const std::set<std::string> kValueOptions = {"--home", "-o",   "--output",  "--edits", "--texts",
                                             "--vo",   "--vf", "--masters", "--min",   "--count"};
const std::set<std::string> kFlagOptions = {"--help",          "-h",
                                            "--force",         "--pairs",
                                            "--triples",       "--apply-texts",
                                            "--link-topics",   "--allow-master",
                                            "--game-font",     "--left",
                                            "--fill-identical"};

} // namespace

// An option given with an empty value returns an empty string, which differs from the nullopt of
// an option not given.
std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Goes through the sorted containers, values before flags, not through the order typed: if
// "--texts a --edits b" are both refused, "--edits" is the one returned.
std::optional<std::string> Arguments::optionOutside(const std::set<std::string>& allowed) const {
    for (const auto& [option, value] : values) {
        if (option != "--home" && allowed.count(option) == 0) {
            return option;
        }
    }
    for (const std::string& flag : flags) {
        if (flag != "--help" && allowed.count(flag) == 0) {
            return flag;
        }
    }
    return std::nullopt;
}

std::optional<Arguments> parseArguments(const std::vector<std::string>& words,
                                        std::string& problem) {
    Arguments arguments;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (kValueOptions.count(word)) {
            if (i + 1 == words.size()) {
                problem = cli_text::optionNeedsValue(word);
                return std::nullopt;
            }
            const std::string name = word == "--output" ? "-o" : word;
            // The value is taken as it stands, even with a leading dash: "--min -o" stores "-o"
            // for "--min". The increment keeps it from being parsed again, and a repeated option
            // keeps its last value.
            arguments.values[name] = words[++i];
        } else if (kFlagOptions.count(word)) {
            arguments.flags.insert(word == "-h" ? "--help" : word);
        } else if (word.size() > 1 && word[0] == '-') {
            problem = cli_text::unknownOption(word);
            return std::nullopt;
        } else {
            arguments.words.push_back(word);
        }
    }
    return arguments;
}

} // namespace tradorel::cli
