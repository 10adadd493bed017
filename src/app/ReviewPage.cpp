/*
 * Builds an HTML page that shows a translation beside its English, for a loaded plugin or for a
 * file of texts, and writes it to disk. For a plugin, a first pass counts everything and notes the
 * indexes of the lines to show, then a second pass writes those lines, so the workspace must not
 * change in between. The helpers append to one growing string or return pieces of HTML for it.
 * Plugin strings are Windows-1252 and pass through `html`, while those of a file of texts are
 * UTF-8 and pass through `utf8Html`; mixing the two would garble accents.
 */
#include "app/ReviewPage.h"

#include "app/Consistency.h"
#include "app/DocumentSuggestions.h"
#include "app/PluginSuggestions.h"
#include "app/RowCounts.h"
#include "app/WordVerdicts.h"
#include "app/WorkLeft.h"
#include "catalogue/LongTextFacts.h"
#include "catalogue/Messages.h"
#include "catalogue/ReviewTexts.h"
#include "catalogue/SuggestionTexts.h"
#include "format/AtomicFile.h"
#include "format/Cp1252.h"
#include "translation/BookMarkup.h"
#include "translation/DocumentTranslation.h"
#include "translation/GameFontCheck.h"
#include "translation/LineContext.h"
#include "translation/SaveTarget.h"
#include "translation/ScriptsToRecompile.h"
#include "translation/TextEntries.h"

#include <span>
#include <utility>
#include <vector>

namespace tradorel {
namespace {

// The selectors must match the class names written below: rowClass gives "changed", "left" and
// "done", and addTextLine adds "tags". "done" has no rule here, so finished lines keep the plain
// look.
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
    "table.counts{width:auto}tr.section th{background:#dde6f0}"
    ".book{white-space:normal;background:#f4ecd8;padding:4px;font-family:serif}"
    ".tagdiff{color:#a00;font-weight:bold}tr.tags td.vf{outline:2px solid #c00}"
    ".unknown{text-decoration:underline wavy #d00}.words{color:#a00}"
    ".suggestion{margin-top:4px;color:#1f4e79}";

// Windows-1252 bytes as HTML text in UTF-8, line breaks kept.
std::string html(std::string_view cp1252) {
    return htmlText(cp1252, LineBreaks::Kept);
}

// A French text as HTML, the words `spelling` does not know marked.
std::string checkedHtml(std::string_view cp1252, WordVerdicts& spelling) {
    // The spans count Windows-1252 bytes, so the text is cut before each piece is converted; in
    // UTF-8 an accented letter takes more bytes and the offsets would slip. They must come in
    // ascending order without overlap. With "Le Dwemer dort" and an unknown word at offset 3 of
    // length 6, "Le " is written, then the marked word, `at` becomes 9 and " dort" follows.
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
std::string unknownWordsLine(std::string_view cp1252, WordVerdicts& spelling) {
    // Used for books, whose rendered markup cannot take marks placed by offsets into the raw text.
    // A word is listed as often as `unknownWords` returns it.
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
    // Sizes are in the encoding of the source: Windows-1252 for a plugin, UTF-8 for a file of
    // texts, where an accented letter counts for more than one byte.
    std::size_t voBytes = 0;
    std::size_t vfBytes = 0;
};

// Writes one line per tally, the caption as it stands, since it is already UTF-8. The columns of
// each line must follow the order of the headings in the loop below.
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
        // A tab or kind the plugin has nothing of gets no line; the headings are written even if
        // no line follows.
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
    // The name is escaped once here, then used both in the title and in the heading.
    const std::string title = std::string(review_text::kTitle) + html(file.filename().string());
    return "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">"
           "<title>" +
           title + "</title><style>" + std::string(kStyle) + "</style></head><body>\n<h1>" + title +
           "</h1>\n";
}

// UTF-8 text as HTML text, line breaks kept.
std::string utf8Html(std::string_view utf8) {
    return htmlUtf8Text(utf8, LineBreaks::Kept);
}

// The best suggestion of a line left, under its French: its score, source and French, then its
// English with the words that differ from the line's marked; nothing when there is none. `html`
// shows the candidate's texts (Windows-1252, or UTF-8 for a file of texts).
std::string bestSuggestion(const SuggestionIndex& index, const std::vector<Suggestion>& found,
                           bool book = false, std::string (*shown)(std::string_view) = html) {
    // `found` must come from `index`, because a suggestion names its candidate by a number in that
    // index. Only the front one is shown, so callers ask for a count of 1.
    if (found.empty()) {
        return {};
    }
    const Suggestion& best = found.front();
    const SuggestionCandidate& candidate = index.candidate(best.candidate);
    std::string english;
    std::size_t at = 0;
    // The same walk as in checkedHtml, with offsets into the candidate's English before
    // conversion. For "Iron Long Sword" and a span at 5 of size 4, "Iron " is written, "Long" is
    // marked, `at` becomes 9 and " Sword" ends it.
    for (const TextSpan& span : best.differing) {
        english +=
            shown(std::string_view(candidate.english).substr(at, span.begin - at)) + "<mark>" +
            shown(std::string_view(candidate.english).substr(span.begin, span.size)) + "</mark>";
        at = span.begin + span.size;
    }
    english += shown(std::string_view(candidate.english).substr(at));
    // The source's name goes through `html` whatever `shown` is, as it is not one of the
    // candidate's texts. With `book`, only the French is rendered; the English keeps its tags as
    // visible text so that the marked words stay at their offsets.
    return "<div class=\"suggestion\">" + std::string(review_text::kSuggestion) + " " +
           std::to_string(best.score) + " % (" + html(suggestionSourceText(candidate.source)) +
           ") : " +
           (book ? "<div class=\"book\">" + bookToHtml(candidate.french) + "</div>"
                 : shown(candidate.french)) +
           "<div class=\"context\">" + english + "</div></div>";
}

// The names and texts a save writes with characters the game's fonts lack; none, no table.
void addGameFontTable(std::string& page, const std::vector<GameFontMiss>& misses) {
    if (misses.empty()) {
        return;
    }
    // The "police" anchor is the target of the link in addContents, which is written under the
    // same condition: at least one miss.
    page += "<h2 id=\"police\">" + std::string(review_text::kGameFont) +
            "</h2>\n<table class=\"font\"><tr><th>" + std::string(review_text::kTabOrKind) +
            "</th><th>ID</th><th>" + std::string(review_text::kCharacters) + "</th></tr>\n";
    for (const GameFontMiss& miss : misses) {
        page += "<tr data-record=\"" + std::to_string(miss.record) + "\"><td>" +
                html(miss.recordTag) + "</td><td>" + html(miss.id) + "</td><td>" +
                html(miss.characters) + "</td></tr>\n";
    }
    page += "</table>\n";
}

// Changed wins over left, so a changed line keeps its own colour even when `left` is true.
std::string rowClass(Marker marker, bool left) {
    return marker == Marker::Changed ? "changed" : left ? "left" : "done";
}

// The columns of the tables of names and texts.
constexpr int kLineColumns = 5;

// The lines of one tab or kind, under a heading line of their own that the contents link to.
struct Section {
    std::string anchor;             // "onglet-N", "sorte-N"
    std::string caption;            // HTML
    // These are positions in the full list, not copies of the lines: the second pass looks each
    // one up again, so the lists must keep their order until then.
    std::vector<std::size_t> shown; // the rows or entries shown, by index
};

// Reports every few hundred lines written, and the last one.
class LineProgress {
  public:
    // Keeps the address of the caller's sink, which must outlive this object. The address is null
    // when the sink wants no progress, and `done` then only counts.
    LineProgress(const StatusSink& status, std::size_t total)
        : status_(wantsProgress(status) ? &status : nullptr),
          total_(static_cast<std::int32_t>(total)) {}

    void done() {
        ++done_;
        // With 1000 lines, reports come at 512 and at 1000; with 1024, at 512 and 1024, the last
        // one not repeated. With no line at all, `done` is not called and nothing is reported.
        if (status_ != nullptr && (done_ % kEvery == 0 || done_ == total_)) {
            (*status_)(ProgressStep{Phase::Reviewing, done_, total_});
        }
    }

  private:
    static constexpr std::int32_t kEvery = 512;
    const StatusSink* status_;
    std::int32_t total_;
    std::int32_t done_ = 0;
};

// What every line of the page is written with.
struct LineTools {
    // References to objects that reviewPage owns. `spelling` is not const, so the checker can
    // still be used for calls that change it through a const LineTools.
    WordVerdicts& spelling;
    const PluginSuggestions& suggestions;
};

// `caption` is HTML already and is inserted as it is; the row's own strings are still Windows-1252
// and are escaped here.
void addRowLine(std::string& page, int tab, const Row& row, const std::string& caption,
                const LineTools& tools) {
    // Spelling is checked only when the marker says that the field holds a French name; otherwise
    // its content is shown without marks.
    std::string vf =
        holdsFrenchName(row.marker) ? checkedHtml(row.nomVf, tools.spelling) : html(row.nomVf);
    // rowIsLeft also asks for an English name. A row without one is still coloured as left below
    // when its marker is None, but gets no suggestion, as there is nothing to search with.
    if (rowIsLeft(row)) {
        vf += bestSuggestion(tools.suggestions.names(),
                             tools.suggestions.forRow(tab, row, {.count = 1}));
    }
    page += "<tr class=\"" + rowClass(row.marker, row.marker == Marker::None) +
            "\" data-record=\"" + std::to_string(row.recordNumber) + "\"><td>" + caption +
            "</td><td class=\"m\">" + html(markerText(row.marker)) + "</td><td>" + html(row.id) +
            "</td><td class=\"vo\">" + html(row.nomVo) + "</td><td class=\"vf\">" + vf +
            "</td></tr>\n";
}

// What the page shows of one text.
struct ShownText {
    // Holds references to the caller's entry and French string, so it is meant to live only for
    // the call to addTextLine.
    const TextEntry& entry;
    TextState where;
    const std::string& french;
};

// Builds the cells one by one, then joins them in a single line. How the French is shown depends
// on two things: whether the text is a book, and whether it is translated, left or in another
// state.
void addTextLine(std::string& page, const Workspace& state, const PluginNames& names,
                 const ShownText& text, const std::string& caption, const LineTools& tools) {
    WordVerdicts& spelling = tools.spelling;
    const TextEntry& entry = text.entry;
    std::string context;
    for (const ContextFact& fact : lineContext(state, names, entry)) {
        context += std::string(context.empty() ? "" : "<br>") + html(contextFactText(fact));
    }
    // A book shows its markup as the game renders it, and says how the tags differ.
    const bool book = entry.kind->bookMarkup;
    const auto shown = [book](const std::string& shownText) {
        return book ? "<div class=\"book\">" + bookToHtml(shownText) + "</div>" : html(shownText);
    };
    // Three cases follow. A translated text that is not a book has its unknown words marked in
    // place. A translated book is rendered, with its unknown words listed apart. Any other text is
    // shown without a spelling check.
    const bool translated = text.where == TextState::Translated;
    std::string shownFrench =
        translated && !book ? checkedHtml(text.french, spelling) : shown(text.french);
    // The suggestion goes below whatever French is there, and only for a text still left; `book`
    // makes its French rendered like the line's own.
    if (text.where == TextState::Left) {
        shownFrench += bestSuggestion(tools.suggestions.texts(),
                                      tools.suggestions.forText(entry, {.count = 1}), book);
    }
    const std::string unknownWords =
        translated && book ? unknownWordsLine(text.french, spelling) : std::string{};
    std::string tags;
    // Tags are compared only when there is a translation, as a book still to translate would
    // differ for no useful reason. An empty message means no difference, and then neither the
    // "tags" class nor the message is written.
    if (book && translated) {
        tags = tagDifferencesMessage(tagDifferences(entry.original, text.french));
    }
    page += "<tr class=\"" + rowClass(entry.marker, text.where == TextState::Left) +
            (tags.empty() ? "" : " tags") + "\" data-record=\"" + std::to_string(entry.record) +
            "\"><td>" + caption + "</td><td class=\"m\">" + html(markerText(entry.marker)) +
            "</td><td>" + html(entry.key) + "<div class=\"context\">" + context + "</div>" +
            (tags.empty() ? "" : "<div class=\"tagdiff\">" + html(tags) + "</div>") + unknownWords +
            "</td><td class=\"vo\">" + shown(entry.original) + "</td><td class=\"vf\">" +
            shownFrench + "</td></tr>\n";
}

// The contents: the parts of the page, each tab and kind shown with its lines, and the characters
// the game's fonts lack when some are there.
void addContents(std::string& page, const std::vector<Section>& names,
                 const std::vector<Section>& texts, bool gameFontMisses) {
    page += "<h2>" + std::string(review_text::kContents) + "</h2>\n<ul class=\"contents\">";
    // Writes one part with its link, and under it a nested list of its sections. It captures
    // `page` by reference and appends to it directly.
    const auto part = [&page](std::string_view anchor, std::string_view heading,
                              const std::vector<Section>& sections) {
        page += "<li><a href=\"#" + std::string(anchor) + "\">" + std::string(heading) + "</a>";
        std::string items;
        for (const Section& section : sections) {
            // addLinesTable skips the same empty sections, so each link written here has its
            // heading line to go to.
            if (!section.shown.empty()) {
                items += "<li><a href=\"#" + section.anchor + "\">" + section.caption + "</a> (" +
                         std::to_string(section.shown.size()) + ")</li>";
            }
        }
        page += items.empty() ? "</li>\n" : "<ul>" + items + "</ul></li>\n";
    };
    // The anchors "noms" and "textes" must be those that reviewPage gives to addLinesTable, or the
    // links lead nowhere.
    part("noms", review_text::kNames, names);
    part("textes", review_text::kTexts, texts);
    if (gameFontMisses) {
        page += "<li><a href=\"#police\">" + std::string(review_text::kGameFont) + "</a></li>\n";
    }
    // This link has no condition because addConsistency writes its heading even when it finds
    // nothing.
    page += "<li><a href=\"#coherence\">" + std::string(review_text::kConsistency) +
            "</a></li>\n</ul>\n";
}

// What a table of names or texts is.
struct LinesTable {
    std::string_view anchor;
    std::string_view heading;
    std::string_view shape; // its class
    std::string_view first; // the first column's title
};

// A table of names or texts: its heading, its columns, then each section under its own line,
// its lines written by `addLines(section, page)`.
template <typename AddLines>
void addLinesTable(std::string& page, const LinesTable& table, const std::vector<Section>& sections,
                   AddLines addLines) {
    // The headings make five columns (the first one's title, F, ID, VO, VF). kLineColumns and the
    // cells written by addRowLine and addTextLine must follow when one is added.
    page += "<h2 id=\"" + std::string(table.anchor) + "\">" + std::string(table.heading) +
            "</h2>\n<table class=\"" + std::string(table.shape) + "\"><tr><th>" +
            std::string(table.first) + "</th><th>F</th><th>ID</th><th>VO</th><th>VF</th></tr>\n";
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const Section& section = sections[index];
        if (!section.shown.empty()) {
            page += "<tr class=\"section\" id=\"" + section.anchor + "\"><th colspan=\"" +
                    std::to_string(kLineColumns) + "\">" + section.caption + "</th></tr>\n";
            // The callback gets the section's position, not the section, so that the caller can
            // use it to reach its own lists kept in the same order.
            addLines(index, page);
        }
    }
    page += "</table>\n";
}

// Gives one line for each French name, with where it comes from in brackets.
std::string givenNames(const NameConflict& conflict) {
    std::string out;
    for (const GivenName& given : conflict.given) {
        std::string sources;
        for (const auto& [bit, word] : {std::pair{kFromPlugin, review_text::kFromPlugin},
                                        std::pair{kFromDatabase, review_text::kFromDatabase}}) {
            // `sources` is a set of bits: a name found in both the plugin and the database has
            // both bits set, and both words are written, separated by a comma.
            if ((given.sources & bit) != 0) {
                sources += (sources.empty() ? "" : ", ") + std::string(word);
            }
        }
        out += (out.empty() ? "" : "<br>") + html(given.french) + " <span class=\"context\">(" +
               sources + ")</span>";
    }
    return out;
}

// The French names that would each be accepted, on one line with slashes between them.
std::string namesList(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : " / ") + html(name);
    }
    return out;
}

// The names translated more than one way, and the texts that lack a name they should give.
void addConsistency(std::string& page, const ConsistencyReport& report) {
    page += "<h2 id=\"coherence\">" + std::string(review_text::kConsistency) + "</h2>\n";
    page += "<h3>" + std::string(review_text::kNameConflicts) + "</h3>\n";
    // Each of the two parts says that nothing was found in place of an empty table, so a reader
    // can tell that the check was made.
    if (report.conflicts.empty()) {
        page += "<p>" + std::string(review_text::kNothingFound) + "</p>\n";
    } else {
        page += "<table class=\"conflicts\"><tr><th>" + std::string(review_text::kNomVo) +
                "</th><th>" + std::string(review_text::kNomsVf) + "</th></tr>\n";
        for (const NameConflict& conflict : report.conflicts) {
            page += "<tr><td>" + html(conflict.english) + "</td><td>" + givenNames(conflict) +
                    "</td></tr>\n";
        }
        page += "</table>\n";
    }
    page += "<h3>" + std::string(review_text::kMissingNames) + "</h3>\n";
    if (report.missing.empty()) {
        page += "<p>" + std::string(review_text::kNothingFound) + "</p>\n";
        // This return ends the whole function: anything added after the table of missing names
        // would not be written when none is missing.
        return;
    }
    page += "<table class=\"missing\"><tr><th>" + std::string(review_text::kKind) + "</th><th>" +
            std::string(review_text::kRecord) + "</th><th>ID</th><th>" +
            std::string(review_text::kNomVo) + "</th><th>" + std::string(review_text::kExpectedVf) +
            "</th></tr>\n";
    for (const MissingName& missing : report.missing) {
        page += "<tr><td>" + html(missing.kind->caption) + "</td><td class=\"n\">" +
                std::to_string(missing.record) + "</td><td>" + html(missing.key) + "</td><td>" +
                html(missing.english) + "</td><td>" + namesList(missing.french) + "</td></tr>\n";
    }
    page += "</table>\n";
}

} // namespace

// `options.leftOnly` narrows the lines shown, not the counts, the consistency tables or the list
// of scripts. Reads the workspace without changing it and returns the complete page as one UTF-8
// string.
std::string reviewPage(const Workspace& state, const SpellChecker& checker,
                       const ReviewOptions& options, const StatusSink& status) {
    // First what the page counts and which lines it shows, then the page, its lines written
    // straight into it.
    std::vector<Section> rows;
    std::vector<Tally> tabTallies;
    // Adds up the lines of both tables, so that the progress reaches its total at the last text
    // and not at the end of the names.
    std::size_t shownLines = 0;
    for (const Category& category : categories()) {
        const TranslationList& list = state.plugin.lists[static_cast<std::size_t>(category.index)];
        Tally tally{cp1252ToUtf8(category.caption), countRows(list)};
        Section section{"onglet-" + std::to_string(category.index), html(category.caption)};
        for (std::size_t line = 0; line < list.size(); ++line) {
            const Row& row = list[line];
            // Sizes are added before the filter below, so the counts table covers the whole tab
            // even when only the lines left are shown.
            tally.voBytes += row.nomVo.size();
            tally.vfBytes += row.nomVf.size();
            // Changed names count as work left here, so they are shown beside those without a
            // translation. The texts below are filtered on TextState::Left alone.
            if (!options.leftOnly || row.marker == Marker::None || row.marker == Marker::Changed) {
                section.shown.push_back(line);
            }
        }
        shownLines += section.shown.size();
        tabTallies.push_back(std::move(tally));
        rows.push_back(std::move(section));
    }

    const std::span<const LongTextKind> kinds = longTextKinds();
    // `entries`, `states` and `texts` run in parallel: the same kind index serves all three, and
    // the same line index serves the first two. Each kind must add to all of them, even when it
    // has no text.
    std::vector<std::vector<TextEntry>> entries;
    std::vector<std::vector<TextState>> states;
    std::vector<Section> texts;
    std::vector<Tally> kindTallies;
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        const LongTextKind& kind = kinds[index];
        Tally tally{cp1252ToUtf8(kind.caption)};
        Section section{"sorte-" + std::to_string(index), html(kind.caption)};
        entries.push_back(textEntriesOf(state, kind));
        // This reference points into `states` and is good only until the next kind is added, which
        // may move the vectors.
        std::vector<TextState>& where = states.emplace_back();
        for (std::size_t line = 0; line < entries.back().size(); ++line) {
            const TextEntry& entry = entries.back()[line];
            where.push_back(textStateOf(state, entry));
            countText(tally.counts, where.back());
            tally.voBytes += entry.original.size();
            // A text without any French gives an empty optional and counts for 0 bytes. The French
            // is not kept: the second pass asks for it again for the lines it shows.
            tally.vfBytes += entryText(state, entry).value_or(std::string{}).size();
            if (!options.leftOnly || where.back() == TextState::Left) {
                section.shown.push_back(line);
            }
        }
        shownLines += section.shown.size();
        kindTallies.push_back(std::move(tally));
        texts.push_back(std::move(section));
    }

    std::string page = pageHead(state.plugin.path);
    if (options.leftOnly) {
        page += "<p class=\"scope\">" + std::string(review_text::kLeftOnly) + "</p>\n";
    }
    // Found before the contents are written, because their link to the table depends on whether
    // there are any. The table itself comes after the texts.
    const std::vector<GameFontMiss> gameFontMisses = gameFontMissesOf(state);
    addContents(page, rows, texts, !gameFontMisses.empty());
    addCountsTable(page, review_text::kTabCounts, tabTallies);
    addCountsTable(page, review_text::kKindCounts, kindTallies);

    // One checker wrapper and one set of suggestions serve all the lines. Building the suggestions
    // reads dictionaries and indexes their entries, so it must stay outside the loops.
    WordVerdicts spelling(checker);
    const PluginSuggestions suggestions = PluginSuggestions::of(state);
    const LineTools tools{spelling, suggestions};
    LineProgress progress(status, shownLines);
    addLinesTable(page, {"noms", review_text::kNames, "rows", review_text::kTab}, rows,
                  [&](std::size_t tab, std::string& out) {
                      // `tab` is a position in `rows`, filled in the order of categories(), and is
                      // used here as a category index. This relies on categories() listing its
                      // entries by index, from 0 up.
                      const TranslationList& list = state.plugin.lists[tab];
                      for (const std::size_t line : rows[tab].shown) {
                          addRowLine(out, static_cast<int>(tab), list[line], rows[tab].caption,
                                     tools);
                          progress.done();
                      }
                  });
    // Made once for all the texts: lineContext uses it for each line's context.
    const PluginNames names(state);
    addLinesTable(page, {"textes", review_text::kTexts, "texts", review_text::kKind}, texts,
                  [&](std::size_t kind, std::string& out) {
                      for (const std::size_t line : texts[kind].shown) {
                          const TextEntry& entry = entries[kind][line];
                          // A named local rather than a temporary, since ShownText keeps a
                          // reference to it while the line is written.
                          const std::string french =
                              entryText(state, entry).value_or(std::string{});
                          addTextLine(out, state, names, {entry, states[kind][line], french},
                                      texts[kind].caption, tools);
                          progress.done();
                      }
                  });
    addGameFontTable(page, gameFontMisses);
    addConsistency(page, consistencyOf(state));
    // Takes again the dictionary files the load kept, to work out the scripts to recompile from
    // the present state of the translation.
    DictionarySet dictionaries = DictionarySet::reusing(state.paths, state.plugin.dictionaryFiles);
    const std::vector<ScriptToRecompile> scripts = scriptsASaveWouldList(state, dictionaries);
    if (!scripts.empty()) {
        page += "<h2>" + std::string(review_text::kScriptsToRecompile) + "</h2>\n<p>" +
                std::string(review_text::kScriptsToRecompileNote) + "</p>\n<ul class=\"scripts\">";
        for (const ScriptToRecompile& script : scripts) {
            // The reason's words are UTF-8 and hold nothing HTML reads.
            page += "<li>" + html(script.id) + " (" + recompileReasonText(script.reason) + ")</li>";
        }
        page += "</ul>\n";
    }
    page += "</body></html>\n";
    return page;
}

// A single pass suffices here: the lines are gathered in `texts` while the counts are made, and
// the page is put together afterwards, since its counts table comes before the lines. Unlike a
// plugin's page, it has no contents, and no progress is reported.
std::string reviewPage(const TextDocument& document, const SpellChecker& checker,
                       const HomePaths& paths, const ReviewOptions& options) {
    WordVerdicts spelling(checker);
    const DocumentSuggestions suggestions = DocumentSuggestions::of(document, paths);
    const std::string caption = html(document.kind->caption);
    Tally tally{cp1252ToUtf8(document.kind->caption)};
    std::string texts;
    int record = 0;
    for (const DocumentEntry& entry : document.entries) {
        // Counted for each entry, shown or not, so that the number stays the entry's place in the
        // file, from 1. With a translated entry followed by two left and `leftOnly` set, the lines
        // shown are numbered 2 and 3.
        ++record;
        const bool translated = !isDocumentTextLeft(entry);
        ++tally.counts.rows;
        // The conditional picks which of the two counters is raised, so translated and left always
        // add up to the rows.
        ++(translated ? tally.counts.translated : tally.counts.toDo);
        tally.voBytes += entry.english.size();
        tally.vfBytes += entry.french.size();
        // Must stay after the counts above, or the table would leave out the translated entries.
        if (translated && options.leftOnly) {
            continue;
        }
        // The spelling check works on Windows-1252. When the French holds a character outside it,
        // the conversion gives nothing and the text is shown from its UTF-8 without marks, rather
        // than with characters lost.
        const std::optional<std::string> cp1252 =
            translated ? utf8ToCp1252(entry.french) : std::nullopt;
        std::string french = cp1252 ? checkedHtml(*cp1252, spelling) : utf8Html(entry.french);
        if (!translated) {
            // `utf8Html` replaces the default `html` because the candidates of a file of texts are
            // UTF-8; `false` because these texts have no book markup to render.
            french += bestSuggestion(suggestions.texts(), suggestions.forEntry(entry, {.count = 1}),
                                     false, utf8Html);
        }
        texts += "<tr class=\"" + rowClass(entry.marker, !translated) + "\" data-record=\"" +
                 std::to_string(record) + "\"><td>" + caption + "</td><td class=\"m\">" +
                 html(markerText(entry.marker)) + "</td><td>" + utf8Html(entry.key) +
                 "</td><td class=\"vo\">" + utf8Html(entry.english) + "</td><td class=\"vf\">" +
                 french + "</td></tr>\n";
    }
    std::string page = pageHead(document.file);
    // A file of texts has a single kind, so the table gets one line, or none when the file has no
    // entry.
    addCountsTable(page, review_text::kKindCounts, {tally});
    page += "<h2>" + std::string(review_text::kTexts) + "</h2>\n<table class=\"texts\"><tr><th>" +
            std::string(review_text::kKind) +
            "</th><th>F</th><th>ID</th><th>VO</th><th>VF</th></tr>\n" + texts + "</table>\n";
    page += "</body></html>\n";
    return page;
}

std::optional<Error> writeReviewPage(const TextDocument& document, const SpellChecker& spelling,
                                     const std::filesystem::path& page, const HomePaths& paths,
                                     const ReviewOptions& options) {
    // The target is checked before the page is built, so a refused path costs no work and leaves
    // the disk untouched.
    if (auto refused = refuseSaveTarget(page, paths)) {
        return refused;
    }
    return writeFileAtomically(page, reviewPage(document, spelling, paths, options));
}

std::optional<Error> writeReviewPage(const Workspace& state, const SpellChecker& spelling,
                                     const std::filesystem::path& page,
                                     const ReviewOptions& options, const StatusSink& status) {
    // The same order as for a file of texts, with the home paths taken from the workspace. A
    // failure of the write is returned to the caller as it is; an empty result means the page was
    // written.
    if (auto refused = refuseSaveTarget(page, state.paths)) {
        return refused;
    }
    return writeFileAtomically(page, reviewPage(state, spelling, options, status));
}

} // namespace tradorel
