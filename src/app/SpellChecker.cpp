/*
 * Splits Windows-1252 text into words and tells which are unknown, asking Hunspell first and then
 * two sets of its own: the personal list and the proper nouns taken from given texts. Both sets
 * hold folded words, so a lookup has to fold its word first. Setting new known texts replaces the
 * nouns, while the personal list only grows and is written back to its file. Words become UTF-8
 * only for a dictionary in that encoding and for that file.
 */
#include "app/SpellChecker.h"

#include "format/AtomicFile.h"
#include "format/Cp1252.h"
#include "format/Cp1252Letters.h"
#include "format/TextLines.h"
#include "format/WholeFile.h"

#include <array>
#include <hunspell.hxx>
#include <system_error>

namespace tradorel {
namespace {

constexpr unsigned char kTypographicApostrophe = 0x92; // ’ in Windows-1252

bool isDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

bool isJoiner(unsigned char byte) {
    return byte == '\'' || byte == kTypographicApostrophe || byte == '-';
}

// Lower case, for the comparisons that leave letter case aside.
std::string folded(std::string_view word) {
    // One byte always becomes one byte, so an offset found in the folded word also fits the
    // original; isKnown and setKnownTexts rely on this. Most capitals lie 0x20 below their small
    // letter (É 0xC9, é 0xE9); 0xD7 is the multiplication sign and stays.
    std::string out(word);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            c = static_cast<char>(byte + 0x20);
        } else if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {
            c = static_cast<char>(byte + 0x10);
        } else if (byte == 0x9F) {
            c = static_cast<char>(0xFF);
        } else if (byte == kTypographicApostrophe) {
            // With both apostrophes folded to one, callers need to search for '\'' only.
            c = '\'';
        }
    }
    return out;
}

// True for a capital letter: what a proper noun starts with.
bool isCapital(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) ||
           byte == 0x8A || byte == 0x8C || byte == 0x8E || byte == 0x9F;
}

// The elided words of French that an apostrophe joins to the next ("l'", "qu'", "jusqu'").
bool isElision(std::string_view folded) {
    static constexpr std::array kElisions = {"c", "d",  "j",     "l",      "m",      "n",     "s",
                                             "t", "qu", "jusqu", "lorsqu", "puisqu", "quoiqu"};
    for (const char* elision : kElisions) {
        if (folded == elision) {
            return true;
        }
    }
    return false;
}

} // namespace

// Spans are byte offsets into `text`, in order and never overlapping. For "l'épée 3e %Nom" the
// result is the single span {0, 6}: "3e" holds a digit and "Nom" follows a percent sign.
std::vector<WordSpan> wordsOf(std::string_view text) {
    std::vector<WordSpan> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '<') { // a tag of book markup
            // A '<' that is never closed is skipped like punctuation, so the text after it is
            // still read.
            const std::size_t end = text.find('>', at);
            if (end != std::string_view::npos) {
                at = end + 1;
                continue;
            }
        }
        if (!isCp1252WordLetter(byte) && !isDigit(byte)) {
            ++at;
            continue;
        }
        const bool variable = at > 0 && text[at - 1] == '%';
        bool digit = false;
        std::size_t end = at;
        while (end < text.size()) {
            const auto here = static_cast<unsigned char>(text[end]);
            if (isCp1252WordLetter(here) || isDigit(here)) {
                digit = digit || isDigit(here);
                // A joiner stays in the word only between two letters: "Ald'ruhn" is one word,
                // "a--b" gives "a" and "b". Reading end - 1 is in range because the run starts
                // with a letter or digit.
                ++end;
            } else if (isJoiner(here) && end + 1 < text.size() &&
                       isCp1252WordLetter(static_cast<unsigned char>(text[end + 1])) &&
                       isCp1252WordLetter(static_cast<unsigned char>(text[end - 1]))) {
                ++end;
            } else {
                break;
            }
        }
        if (!digit && !variable) {
            words.push_back({at, end - at});
        }
        at = end;
    }
    return words;
}

// Destroying the Hunspell object needs its complete type, which hunspell.hxx provides here.
SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;
SpellChecker::SpellChecker(SpellChecker&&) noexcept = default;
SpellChecker& SpellChecker::operator=(SpellChecker&&) noexcept = default;

SpellChecker::SpellChecker(const std::filesystem::path& dictionaryStem,
                           std::filesystem::path personalList)
    : personalListFile_(std::move(personalList)) {
    // The suffixes are appended rather than set as an extension, so a stem that contains a dot
    // keeps its whole name.
    std::filesystem::path aff = dictionaryStem;
    std::filesystem::path dic = dictionaryStem;
    aff += ".aff";
    dic += ".dic";
    std::error_code ignored;
    // Hunspell says nothing of a missing file but reads an empty dictionary: ask first.
    if (std::filesystem::is_regular_file(aff, ignored) &&
        std::filesystem::is_regular_file(dic, ignored)) {
        hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
        utf8_ = hunspell_->get_dict_encoding() == "UTF-8";
    }
    // A list that can't be read counts as empty. Lines that are empty or don't fit Windows-1252
    // are passed over, and of two spellings that fold alike only the first is kept.
    const std::string list = readExistingFile(personalListFile_).value_or(std::string{});
    LineReader lines(list);
    std::string_view line;
    while (lines.next(line)) {
        if (const std::optional<std::string> word = utf8ToCp1252(line); word && !word->empty()) {
            if (personal_.insert(folded(*word)).second) {
                personalWords_.push_back(*word);
            }
        }
    }
}

// Uses hunspell_ without a check, so callers must make sure of available() first.
bool SpellChecker::inDictionary(std::string_view word) const {
    return hunspell_->spell(utf8_ ? cp1252ToUtf8(word) : std::string(word));
}

bool SpellChecker::inOwnWords(const std::string& fold) const {
    return known_.contains(fold) || personal_.contains(fold);
}

bool SpellChecker::isKnown(std::string_view word) const {
    // Without a dictionary every word counts as known, otherwise whole texts would be marked.
    if (!available() || inDictionary(word)) {
        return true;
    }
    const std::string fold = folded(word);
    if (inOwnWords(fold)) {
        return true;
    }
    // "d'Ald'ruhn": an elided word before a name of the plugin's.
    const std::size_t apostrophe = fold.find('\'');
    // Only the first apostrophe splits: "d'ald'ruhn" is cut at index 1, leaving "ald'ruhn" whole.
    // The dictionary gets the rest with its capitals, since letter case matters to it.
    if (apostrophe != std::string::npos && isElision(fold.substr(0, apostrophe))) {
        const std::string rest = fold.substr(apostrophe + 1);
        return inOwnWords(rest) || inDictionary(word.substr(apostrophe + 1));
    }
    return false;
}

std::vector<WordSpan> SpellChecker::unknownWords(std::string_view text) const {
    return wordsNotKnown(text, available(),
                         [this](std::string_view word) { return isKnown(word); });
}

std::vector<std::string> SpellChecker::suggestions(std::string_view word) const {
    std::vector<std::string> offered;
    if (!available()) {
        return offered;
    }
    for (const std::string& suggestion :
         hunspell_->suggest(utf8_ ? cp1252ToUtf8(word) : std::string(word))) {
        if (utf8_) {
            // A suggestion with a character outside Windows-1252 is left out.
            if (std::optional<std::string> bytes = utf8ToCp1252(suggestion)) {
                offered.push_back(std::move(*bytes));
            }
        } else {
            offered.push_back(suggestion);
        }
    }
    return offered;
}

void SpellChecker::setKnownTexts(const std::vector<std::string_view>& texts) {
    known_.clear();
    for (const std::string_view text : texts) {
        for (const WordSpan& span : wordsOf(text)) {
            std::string_view word = text.substr(span.offset, span.length);
            // "d'Ald'ruhn": the name after an elided word.
            const std::size_t apostrophe = folded(word).find('\'');
            // Folding serves here to find either apostrophe; the prefix goes before the capital
            // test, so that "d'Ald'ruhn" is judged by its "A".
            if (apostrophe != std::string::npos && isElision(folded(word.substr(0, apostrophe)))) {
                word.remove_prefix(apostrophe + 1);
            }
            // Only the proper nouns (places, people, factions) are taken as known: a typo in
            // another word of a name is still underlined.
            if (word.empty() || !isCapital(word.front())) {
                continue;
            }
            const std::string fold = folded(word);
            // "Vivec-Ville" is known whole and by its capitalised parts.
            std::size_t start = 0;
            // For "Vivec-Ville" the hyphen is at 5: "vivec" is added, start becomes 6, and "ville"
            // is added after the loop. Small-letter parts, such as "sur" in "Bourg-sur-Mer", are
            // not learnt alone.
            for (std::size_t hyphen = fold.find('-'); hyphen != std::string::npos;
                 hyphen = fold.find('-', start)) {
                if (isCapital(word[start])) {
                    known_.insert(fold.substr(start, hyphen - start));
                }
                start = hyphen + 1;
            }
            // start is still 0 when there was no hyphen, and the whole word added below is then
            // enough.
            if (start > 0 && start < word.size() && isCapital(word[start])) {
                known_.insert(fold.substr(start));
            }
            known_.insert(fold);
        }
    }
}

std::optional<Error> SpellChecker::addToPersonalList(std::string_view word) {
    // Duplicates are judged on the folded form, but the word is kept as typed for the file. It
    // stays known in memory even if the write fails.
    if (personal_.insert(folded(word)).second) {
        personalWords_.emplace_back(word);
    }
    // The whole list is rewritten even when the word was already there, so a later call also saves
    // words an earlier failed write left out.
    std::string file;
    for (const std::string& listed : personalWords_) {
        file += cp1252ToUtf8(listed) + '\n';
    }
    std::error_code ignored;
    // The result is ignored because a folder that couldn't be made shows up as the error of the
    // write that follows.
    std::filesystem::create_directories(personalListFile_.parent_path(), ignored);
    return writeFileAtomically(personalListFile_, file);
}

std::vector<std::string_view> pluginFrenchNames(const Workspace& state) {
    // The views borrow the rows' text, so use them before the rows change; setKnownTexts keeps
    // folded copies, not the views.
    std::vector<std::string_view> names;
    for (const TranslationList& list : state.plugin.lists) {
        for (const Row& row : list) {
            if (holdsFrenchName(row.marker)) {
                names.push_back(row.nomVf);
            }
        }
    }
    return names;
}

} // namespace tradorel
