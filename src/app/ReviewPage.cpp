#include "app/ReviewPage.h"

#include "app/PluginSuggestions.h"
#include "app/RowCounts.h"
#include "app/WorkLeft.h"
#include "catalogue/LongTextFacts.h"
#include "catalogue/ReviewTexts.h"
#include "catalogue/SuggestionTexts.h"
#include "format/AtomicFile.h"
#include "format/Cp1252.h"
#include "translation/BookMarkup.h"
#include "translation/GameFontCheck.h"
#include "translation/LineContext.h"
#include "translation/SaveTarget.h"
#include "translation/TextEntries.h"

#include <vector>

namespace tradorel {
namespace {

constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:1em 2em;color:#222}"
    "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.6em}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{border:1px solid #ccc;padding:3px 6px;vertical-align:top;text-align:left}"
    "th{background:#eee}td.n{text-align:right}"
    "td.vo,td.vf{white-space:pre-wrap;width:40%}"
    "tr.left td.vf{background:#fff3cd}tr.left td.m{background:#f8d7a0}"
    "tr.changed td.m{background:#f5b7b1}"
    ".context{color:#555;font-size:.9em}"
    "table.counts{width:auto}"
    ".book{white-space:normal;background:#f4ecd8;padding:4px;font-family:serif}"
    ".tagdiff{color:#a00;font-weight:bold}tr.tags td.vf{outline:2px solid #c00}"
    ".unknown{text-decoration:underline wavy #d00}.words{color:#a00}"
    ".suggestion{margin-top:4px;color:#1f4e79}";

// Windows-1252 bytes as HTML text in UTF-8, line breaks kept.
std::string html(std::string_view cp1252) {
    return htmlText(cp1252, LineBreaks::Kept);
}

// A French text as HTML, the words `spelling` does not know marked.
std::string checkedHtml(std::string_view cp1252, const SpellChecker& spelling) {
    std::string out;
    std::size_t at = 0;
    for (const WordSpan& word : spelling.unknownWords(cp1252)) {
        out += html(cp1252.substr(at, word.offset - at)) + "<span class=\"unknown\">" +
               html(cp1252.substr(word.offset, word.length)) + "</span>";
        at = word.offset + word.length;
    }
    return out + html(cp1252.substr(at));
}

// "Mots inconnus : a, b" for a rendered text, nothing when every word is known.
std::string unknownWordsLine(std::string_view cp1252, const SpellChecker& spelling) {
    std::string words;
    for (const WordSpan& word : spelling.unknownWords(cp1252)) {
        words += (words.empty() ? "" : ", ") + html(cp1252.substr(word.offset, word.length));
    }
    return words.empty() ? std::string{}
                         : "<div class=\"words\">" + std::string(review_text::kUnknownWords) +
                               words + "</div>";
}

struct Tally {
    std::string caption; // UTF-8
    RowCounts counts;
    std::size_t voBytes = 0;
    std::size_t vfBytes = 0;
};

void addCountsTable(std::string& page, std::string_view heading,
                    const std::vector<Tally>& tallies) {
    page += "<h2>" + std::string(heading) + "</h2>\n<table class=\"counts\"><tr><th></th>";
    for (const std::string_view column :
         {review_text::kLines, review_text::kTranslated, review_text::kLeft, review_text::kVoBytes,
          review_text::kVfBytes}) {
        page += "<th>" + std::string(column) + "</th>";
    }
    page += "</tr>\n";
    for (const Tally& tally : tallies) {
        if (tally.counts.rows == 0) {
            continue;
        }
        page += "<tr><th>" + tally.caption + "</th><td class=\"n\">" +
                std::to_string(tally.counts.rows) + "</td><td class=\"n\">" +
                std::to_string(tally.counts.translated) + "</td><td class=\"n\">" +
                std::to_string(tally.counts.toDo) + "</td><td class=\"n\">" +
                std::to_string(tally.voBytes) + "</td><td class=\"n\">" +
                std::to_string(tally.vfBytes) + "</td></tr>\n";
    }
    page += "</table>\n";
}

// The page's head, titled by the file's name, and its first heading.
std::string pageHead(const std::filesystem::path& file) {
    const std::string title = std::string(review_text::kTitle) + html(file.filename().string());
    return "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">"
           "<title>" +
           title + "</title><style>" + std::string(kStyle) + "</style></head><body>\n<h1>" + title +
           "</h1>\n";
}

void addLinesTable(std::string& page, std::string_view heading, std::string_view shape,
                   std::string_view first, const std::string& lines) {
    page += "<h2>" + std::string(heading) + "</h2>\n<table class=\"" + std::string(shape) +
            "\"><tr><th>" + std::string(first) +
            "</th><th>F</th><th>ID</th><th>VO</th><th>VF</th></tr>\n" + lines + "</table>\n";
}

// UTF-8 text as HTML text, line breaks kept.
std::string utf8Html(std::string_view utf8) {
    return htmlUtf8Text(utf8, LineBreaks::Kept);
}

// The best suggestion of a line left, under its French: its score, source and French, then its
// English with the words that differ from the line's marked; nothing when there is none.
std::string bestSuggestion(const SuggestionIndex& index, const std::vector<Suggestion>& found,
                           bool book = false) {
    if (found.empty()) {
        return {};
    }
    const Suggestion& best = found.front();
    const SuggestionCandidate& candidate = index.candidate(best.candidate);
    std::string english;
    std::size_t at = 0;
    for (const TextSpan& span : best.differing) {
        english +=
            html(std::string_view(candidate.english).substr(at, span.begin - at)) + "<mark>" +
            html(std::string_view(candidate.english).substr(span.begin, span.size)) + "</mark>";
        at = span.begin + span.size;
    }
    english += html(std::string_view(candidate.english).substr(at));
    return "<div class=\"suggestion\">" + std::string(review_text::kSuggestion) + " " +
           std::to_string(best.score) + " % (" + html(suggestionSourceText(candidate.source)) +
           ") : " +
           (book ? "<div class=\"book\">" + bookToHtml(candidate.french) + "</div>"
                 : html(candidate.french)) +
           "<div class=\"context\">" + english + "</div></div>";
}

// The names and texts a save writes with characters the game's fonts lack; none, no table.
void addGameFontTable(std::string& page, const std::vector<GameFontMiss>& misses) {
    if (misses.empty()) {
        return;
    }
    page += "<h2>" + std::string(review_text::kGameFont) + "</h2>\n<table class=\"font\"><tr><th>" +
            std::string(review_text::kTabOrKind) + "</th><th>ID</th><th>" +
            std::string(review_text::kCharacters) + "</th></tr>\n";
    for (const GameFontMiss& miss : misses) {
        page += "<tr data-record=\"" + std::to_string(miss.record) + "\"><td>" +
                html(miss.recordTag) + "</td><td>" + html(miss.id) + "</td><td>" +
                html(miss.characters) + "</td></tr>\n";
    }
    page += "</table>\n";
}

std::string rowClass(Marker marker, bool left) {
    return marker == Marker::Changed ? "changed" : left ? "left" : "done";
}

} // namespace

std::string reviewPage(const Workspace& state, const SpellChecker& spelling) {
    const PluginSuggestions suggestions = PluginSuggestions::of(state);
    std::string rows;
    std::vector<Tally> tabTallies;
    for (const Category& category : categories()) {
        const TranslationList& list = state.plugin.lists[static_cast<std::size_t>(category.index)];
        Tally tally{cp1252ToUtf8(category.caption), countRows(list)};
        const std::string caption = html(category.caption);
        for (const Row& row : list) {
            tally.voBytes += row.nomVo.size();
            tally.vfBytes += row.nomVf.size();
            std::string vf =
                holdsFrenchName(row.marker) ? checkedHtml(row.nomVf, spelling) : html(row.nomVf);
            if (rowIsLeft(row)) {
                vf += bestSuggestion(suggestions.names(),
                                     suggestions.forRow(category.index, row, {.count = 1}));
            }
            rows += "<tr class=\"" + rowClass(row.marker, row.marker == Marker::None) +
                    "\" data-record=\"" + std::to_string(row.recordNumber) + "\"><td>" + caption +
                    "</td><td class=\"m\">" + html(markerText(row.marker)) + "</td><td>" +
                    html(row.id) + "</td><td class=\"vo\">" + html(row.nomVo) +
                    "</td><td class=\"vf\">" + vf + "</td></tr>\n";
        }
        tabTallies.push_back(std::move(tally));
    }

    std::string texts;
    std::vector<Tally> kindTallies;
    const PluginNames names(state);
    for (const LongTextKind& kind : longTextKinds()) {
        Tally tally{cp1252ToUtf8(kind.caption)};
        const std::string caption = html(kind.caption);
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            const TextState where = textStateOf(state, entry);
            countText(tally.counts, where);
            const std::string french = entryText(state, entry).value_or(std::string{});
            tally.voBytes += entry.original.size();
            tally.vfBytes += french.size();
            std::string context;
            for (const ContextFact& fact : lineContext(state, names, entry)) {
                context += std::string(context.empty() ? "" : "<br>") + html(contextFactText(fact));
            }
            // A book shows its markup as the game renders it, and says how the tags differ.
            const bool book = kind.bookMarkup;
            const auto shown = [book](const std::string& text) {
                return book ? "<div class=\"book\">" + bookToHtml(text) + "</div>" : html(text);
            };
            const bool translated = where == TextState::Translated;
            std::string shownFrench =
                translated && !book ? checkedHtml(french, spelling) : shown(french);
            if (where == TextState::Left) {
                shownFrench += bestSuggestion(suggestions.texts(),
                                              suggestions.forText(entry, {.count = 1}), book);
            }
            const std::string unknownWords =
                translated && book ? unknownWordsLine(french, spelling) : std::string{};
            std::string tags;
            if (book && where == TextState::Translated) {
                tags = tagDifferencesMessage(tagDifferences(entry.original, french));
            }
            texts += "<tr class=\"" + rowClass(entry.marker, where == TextState::Left) +
                     (tags.empty() ? "" : " tags") + "\" data-record=\"" +
                     std::to_string(entry.record) + "\"><td>" + caption + "</td><td class=\"m\">" +
                     html(markerText(entry.marker)) + "</td><td>" + html(entry.key) +
                     "<div class=\"context\">" + context + "</div>" +
                     (tags.empty() ? "" : "<div class=\"tagdiff\">" + html(tags) + "</div>") +
                     unknownWords + "</td><td class=\"vo\">" + shown(entry.original) +
                     "</td><td class=\"vf\">" + shownFrench + "</td></tr>\n";
        }
        kindTallies.push_back(std::move(tally));
    }

    std::string page = pageHead(state.plugin.path);
    addCountsTable(page, review_text::kTabCounts, tabTallies);
    addCountsTable(page, review_text::kKindCounts, kindTallies);
    addLinesTable(page, review_text::kNames, "rows", review_text::kTab, rows);
    addLinesTable(page, review_text::kTexts, "texts", review_text::kKind, texts);
    addGameFontTable(page, gameFontMissesOf(state));
    page += "</body></html>\n";
    return page;
}

std::string reviewPage(const TextDocument& document, const SpellChecker& spelling) {
    const std::string caption = html(document.kind->caption);
    Tally tally{cp1252ToUtf8(document.kind->caption)};
    std::string texts;
    int record = 0;
    for (const DocumentEntry& entry : document.entries) {
        ++record;
        const bool translated =
            entry.marker == Marker::Dictionary || entry.marker == Marker::Edited;
        ++tally.counts.rows;
        ++(translated ? tally.counts.translated : tally.counts.toDo);
        tally.voBytes += entry.english.size();
        tally.vfBytes += entry.french.size();
        const std::optional<std::string> cp1252 =
            translated ? utf8ToCp1252(entry.french) : std::nullopt;
        const std::string french = cp1252 ? checkedHtml(*cp1252, spelling) : utf8Html(entry.french);
        texts += "<tr class=\"" + rowClass(entry.marker, !translated) + "\" data-record=\"" +
                 std::to_string(record) + "\"><td>" + caption + "</td><td class=\"m\">" +
                 html(markerText(entry.marker)) + "</td><td>" + utf8Html(entry.key) +
                 "</td><td class=\"vo\">" + utf8Html(entry.english) + "</td><td class=\"vf\">" +
                 french + "</td></tr>\n";
    }
    std::string page = pageHead(document.file);
    addCountsTable(page, review_text::kKindCounts, {tally});
    addLinesTable(page, review_text::kTexts, "texts", review_text::kKind, texts);
    page += "</body></html>\n";
    return page;
}

std::optional<Error> writeReviewPage(const TextDocument& document, const SpellChecker& spelling,
                                     const std::filesystem::path& page, const HomePaths& paths) {
    if (auto refused = refuseSaveTarget(page, paths)) {
        return refused;
    }
    return writeFileAtomically(page, reviewPage(document, spelling));
}

std::optional<Error> writeReviewPage(const Workspace& state, const SpellChecker& spelling,
                                     const std::filesystem::path& page) {
    if (auto refused = refuseSaveTarget(page, state.paths)) {
        return refused;
    }
    return writeFileAtomically(page, reviewPage(state, spelling));
}

} // namespace tradorel
