/*
 * Finds a text in a row by folding both through the same byte table, then comparing plain bytes.
 * The wanted text is folded once, when RowSearch is built, and each field of a row is folded as it
 * is tested. The fields share one scratch string that const methods write to, so a RowSearch must
 * not serve two threads at once.
 */
#include "app/TextSearch.h"

#include <array>

namespace tradorel {
namespace {

// What each byte becomes: most bytes stay, capitals become small letters, accented letters
// lose their accent and the letters written as two become two.
const std::array<std::string, 256>& foldTable() {
    // Built on the first call and shared by the later ones.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> folds;
        for (std::size_t byte = 0; byte < folds.size(); ++byte) {
            const bool capital = byte >= 'A' && byte <= 'Z';
            folds[byte] = std::string(1, static_cast<char>(capital ? byte + 32 : byte));
        }
        // Windows-1252 letters above 127, with the letters each folds to.
        const std::pair<std::string_view, std::string_view> letters[] = {
            {"\x83", "f"},
            {"\x8A\x9A", "s"},
            {"\x8C\x9C", "oe"},
            {"\x8E\x9E", "z"},
            {"\x9F\xDD\xFD\xFF", "y"},
            {"\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5", "a"},
            {"\xC6\xE6", "ae"},
            {"\xC7\xE7", "c"},
            {"\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", "e"},
            {"\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", "i"},
            {"\xD0\xF0", "d"},
            {"\xD1\xF1", "n"},
            {"\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8", "o"},
            {"\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", "u"},
            {"\xDE\xFE", "th"},
            {"\xDF", "ss"},
        };
        for (const auto& [bytes, folded] : letters) {
            for (const char byte : bytes) {
                // The cast is needed because char may be signed: "\xE9" would otherwise give a
                // negative index.
                folds[static_cast<unsigned char>(byte)] = folded;
            }
        }
        return folds;
    }();
    return table;
}

void appendFolded(std::string& out, std::string_view text) {
    const auto& table = foldTable();
    for (const char byte : text) {
        out += table[static_cast<unsigned char>(byte)];
    }
}

} // namespace

std::string foldForSearch(std::string_view text) {
    std::string folded;
    // Only a first guess at the size: "ß" becomes two letters, so the result can outgrow it.
    folded.reserve(text.size());
    appendFolded(folded, text);
    return folded;
}

bool RowSearch::contains(std::string_view text) const {
    folded_.clear();
    appendFolded(folded_, text);
    return folded_.find(wanted_) != std::string::npos;
}

bool RowSearch::matches(const Row& row) const {
    // Without the test for empty, find would report an empty text at position 0 of every field and
    // each row would match.
    return !wanted_.empty() && (contains(row.id) || contains(row.nomVo) || contains(row.nomVf));
}

} // namespace tradorel
