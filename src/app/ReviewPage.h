#pragma once

#include "app/SpellChecker.h"
#include "format/Error.h"
#include "format/Progress.h"
#include "translation/TextDocument.h"
#include "translation/Workspace.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tradorel {

// What the review page shows.
struct ReviewOptions {
    // Only the rows and texts left to translate, a changed text ("M") among them (`review
    // --left`, the window's "Relecture : seulement le reste"). The counts stay the plugin's.
    bool leftOnly = false;
};

// The page a proofreader reads in any browser: one self-contained HTML document in UTF-8, its
// style inside it and no script. A table of contents links to each tab and kind shown (anchors
// "onglet-N" and "sorte-N", N the tab's or the kind's index, and "noms", "textes",
// "coherence"); a header counts, per tab and per text kind, the lines translated and left and
// the bytes of the English and French texts; then every row of the tabs (as `tradorel-cli rows`
// lists them) and every long text (as `texts` lists them), each tab and kind headed by a line
// of its own, each row or text one element carrying its record number as `data-record`: its tab
// or kind, ID or key, English and French texts, marker, and for a line of dialogue its topic and
// speaker. What is left to translate is marked so that it stands out, and so are the words of
// the French texts that `spelling` does not know (listed under the key for a book, whose text is
// rendered); each distinct word is asked of `spelling` once. Last, the consistency of the names
// (consistencyOf). The lines written are reported to `status` (Phase::Reviewing).
std::string reviewPage(const Workspace& state, const SpellChecker& spelling,
                       const ReviewOptions& options = {}, const StatusSink& status = {});

// "Exporter pour relecture..." and `tradorel-cli review`: writes that page to `page`, put in
// place only once complete. The page is an output like a saved plugin: a folder, a pipe or a
// device, or one of the home's own files, is refused (refuseSaveTarget) and nothing is written.
std::optional<Error> writeReviewPage(const Workspace& state, const SpellChecker& spelling,
                                     const std::filesystem::path& page,
                                     const ReviewOptions& options = {},
                                     const StatusSink& status = {});

// The same page for a file of texts that is no plugin: the counts of its kind, then every
// entry (as `texts` lists them), `data-record` its place in the file from 1, a text left with
// its best suggestion (DocumentSuggestions, from the home's dictionary of its kind); with
// `options.leftOnly` only the texts left. A French text Windows-1252 can hold has its unknown
// words marked; the texts are shown as they are, UTF-8.
std::string reviewPage(const TextDocument& document, const SpellChecker& spelling,
                       const HomePaths& paths, const ReviewOptions& options = {});
std::optional<Error> writeReviewPage(const TextDocument& document, const SpellChecker& spelling,
                                     const std::filesystem::path& page, const HomePaths& paths,
                                     const ReviewOptions& options = {});

} // namespace tradorel
