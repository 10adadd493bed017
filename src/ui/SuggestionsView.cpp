/*
 * Turns suggestions into HTML for display, or one suggestion's French into plain text, which is
 * why only the HTML path escapes.
 */
#include "ui/SuggestionsView.h"

#include "catalogue/SuggestionTexts.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

namespace tradorel::ui {
namespace {

// A text for the page: escaped, its line breaks kept.
QString pageText(std::string_view bytes) {
    // Escaping comes first, or the added <br> tags would be escaped too; "\r\n" goes before "\n",
    // or its "\r" would stay behind.
    QString text = fromCp1252(bytes).toHtmlEscaped();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    text.replace(u'\n', QStringLiteral("<br>"));
    return text;
}

// Spans must be in ascending order and not overlap, since `at` only moves forward. They count raw
// bytes, so the text is cut before escaping. For "iron sword" with a span at 5 of size 5, "iron "
// stays plain and "sword" is coloured.
QString highlighted(std::string_view english, const std::vector<TextSpan>& differing) {
    QString page;
    std::size_t at = 0;
    for (const TextSpan& span : differing) {
        page += pageText(english.substr(at, span.begin - at));
        page += QStringLiteral("<span style=\"background:#ffd966\">") +
                pageText(english.substr(span.begin, span.size)) + QStringLiteral("</span>");
        at = span.begin + span.size;
    }
    return page + pageText(english.substr(at));
}

} // namespace

QString suggestionsHtml(const SuggestionIndex& index, const std::vector<Suggestion>& suggestions) {
    if (suggestions.empty()) {
        return fromUtf8(text::kNoKnownTranslation).toHtmlEscaped();
    }
    QString page;
    int key = 1;
    for (const Suggestion& each : suggestions) {
        const SuggestionCandidate& candidate = index.candidate(each.candidate);
        // The three texts go into one arg call, so a "%1" inside a text is not taken for a
        // placeholder.
        page +=
            QStringLiteral("<p><b>Ctrl+%1</b> &nbsp; %2&nbsp;% &nbsp; <i>%3</i><br>%4<br>"
                           "<span style=\"color:#003f7f\">%5</span></p>")
                .arg(key++)
                .arg(each.score)
                .arg(fromCp1252(suggestionSourceText(candidate.source)).toHtmlEscaped(),
                     highlighted(candidate.english, each.differing), pageText(candidate.french));
    }
    return page;
}

QString suggestionText(const SuggestionIndex& index, const Suggestion& suggestion) {
    QString text = fromCp1252(index.candidate(suggestion.candidate).french);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace tradorel::ui
