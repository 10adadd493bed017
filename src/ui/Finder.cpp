/*
 * Keeps a sorted list of matching lines and rebuilds it lazily. A change of text or lines marks
 * the list stale and starts a one-shot timer; whichever comes first, the timeout or a call to
 * hits(), runs the scan. Stepping and counting locate the selected line in that list by binary
 * search, so its order by tab, then line, must hold.
 */
#include "ui/Finder.h"

#include "format/Cp1252.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <algorithm>

namespace tradorel::ui {
namespace {

// Long enough to let a word be typed, short enough to feel immediate.
constexpr int kTypingPause = 150; // milliseconds

} // namespace

Finder::Finder(CategoryPanel& panel, QObject* parent) : QObject(parent), panel_(panel) {
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPause);
    connect(&pause_, &QTimer::timeout, this, [this] {
        refresh();
        emit countChanged();
    });
}

void Finder::setText(const QString& text) {
    // Taken from the typed text, not the converted one, so that a text Windows-1252 cannot hold
    // still gets the count for no hits instead of a blank.
    textShown_ = !text.isEmpty();
    // A character Windows-1252 cannot hold is in no line: such a text finds nothing.
    const std::optional<std::string> wanted = utf8ToCp1252(text.toStdString());
    search_.emplace(wanted ? *wanted : std::string());
    linesChanged();
}

void Finder::linesChanged() {
    stale_ = true;
    pause_.start();
}

const std::vector<SearchHit>& Finder::hits() {
    if (stale_) {
        refresh();
    }
    return hits_;
}

void Finder::refresh() {
    stale_ = false;
    // When hits() forces the scan early, the pending timeout would only repeat it.
    pause_.stop();
    hits_.clear();
    if (!search_ || search_->empty()) {
        return;
    }
    // Ascending tabs and lines leave hits_ sorted without a separate sort.
    for (int category = 0; category < kCategoryCount; ++category) {
        const RowFilter& filter = panel_.filterModel(category).filter();
        const TranslationList& rows = panel_.model(category).rows();
        for (std::size_t line = 0; line < rows.size(); ++line) {
            if (filter.accepts(rows[line]) && search_->matches(rows[line])) {
                hits_.push_back({category, static_cast<int>(line)});
            }
        }
    }
}

std::optional<SearchHit> Finder::selected() const {
    const int category = panel_.currentCategory();
    if (category < 0) {
        return std::nullopt;
    }
    return SearchHit{category, panel_.view(category).selectedLine()};
}

void Finder::next() {
    const std::vector<SearchHit>& found = hits();
    if (found.empty()) {
        emit countChanged();
        return;
    }
    const std::optional<SearchHit> from = selected();
    // With hits (0,4), (0,9) and (2,1), selecting (0,9) leads to (2,1); from (2,1) the bound is
    // the end and the search wraps to (0,4).
    auto after = from ? std::upper_bound(found.begin(), found.end(), *from) : found.begin();
    go(after == found.end() ? found.front() : *after);
}

void Finder::previous() {
    const std::vector<SearchHit>& found = hits();
    if (found.empty()) {
        emit countChanged();
        return;
    }
    const std::optional<SearchHit> from = selected();
    // No line selected counts as before the first line of its tab.
    const SearchHit limit = from ? *from : SearchHit{0, -1};
    auto before = std::lower_bound(found.begin(), found.end(), limit);
    go(before == found.begin() ? found.back() : *std::prev(before));
}

void Finder::go(const SearchHit& hit) {
    panel_.showLine(hit.category, hit.line);
    emit countChanged();
}

QString Finder::countText() {
    if (!textShown_) {
        return {};
    }
    const std::vector<SearchHit>& found = hits();
    if (found.empty()) {
        return fromUtf8(hitsText(0));
    }
    const std::optional<SearchHit> on = selected();
    const auto at = on ? std::lower_bound(found.begin(), found.end(), *on) : found.end();
    if (at != found.end() && *at == *on) {
        // The index counts from zero: index 2 of 17 hits reads "3 / 17".
        return QStringLiteral("%1 / %2").arg(at - found.begin() + 1).arg(found.size());
    }
    return fromUtf8(hitsText(static_cast<int>(found.size())));
}

} // namespace tradorel::ui
