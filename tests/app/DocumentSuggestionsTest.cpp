/*
 * Checks which French texts are offered for an entry of a text document and in what order. The
 * document is built in memory with one translated entry and one untranslated, a remembered text is
 * added, and the suggestions for the untranslated entry are compared as pairs of French text and
 * source.
 */
#include "app/DocumentSuggestions.h"

#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(DocumentSuggestions, TheFileOwnTextsAndTheRememberedOnesAreOffered) {
    test::HomeFixture fixture;
    const DocumentKind& kind = *findDocumentKind("i18n");
    TextDocument document{&kind, fixture.home / "i18n" / "eng.lua", {}};
    document.entries = {
        {{"mcm", "enable"}, "mcm/enable", "Enable %s", "Activer %s", Marker::Edited},
        {{"mcm", "enableAll"}, "mcm/enableAll", "Enable all %s", "Enable all %s", Marker::None},
    };
    DictionarySet dictionaries(fixture.state().paths);
    const DocumentSuggestions suggestions(
        document, dictionaries,
        {rememberedDocumentText(kind, "mcm/enableAll", "Enable every %s", "Activer tous les %s")});
    std::vector<std::pair<std::string, SuggestionSource>> found;
    for (const Suggestion& each : suggestions.forEntry(document.entries[1])) {
        // A suggestion carries only the number of its candidate; the text and its source are
        // looked up in the set that the suggestions were built with.
        const SuggestionCandidate& candidate = suggestions.texts().candidate(each.candidate);
        found.emplace_back(candidate.french, candidate.source);
    }
    // Its own key's earlier English first, then the file's translated text (75 %).
    EXPECT_EQ(found, (std::vector<std::pair<std::string, SuggestionSource>>{
                         {"Activer tous les %s", SuggestionSource::Memory},
                         {"Activer %s", SuggestionSource::FileText}}));
}

} // namespace
} // namespace tradorel
