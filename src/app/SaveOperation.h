#pragma once

// The save, as the window's "Sauvegarder" and "Sauvegarder comme..." and the command line's
// translate do it: the master rule, the work asked before the save (known texts, topic links),
// the save itself and what the state learns from it.

#include "app/AppState.h"
#include "format/Error.h"
#include "format/Progress.h"
#include "translation/IdenticalTexts.h"
#include "translation/KnownTexts.h"
#include "translation/MasterRule.h"
#include "translation/SavePlugin.h"
#include "translation/TopicLinks.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace tradorel {

// The master rule before a save is masterRefusal (MasterRule.h), asked by both programs before
// anything else, so that no dialog opens and no edit is read for nothing.

// True when the save changes a master and the user has not yet been told this session what it
// means for its dependents; noteMasterExplained records that they were.
bool masterSaveToExplain(const AppState& state);
void noteMasterExplained(AppState& state);

// The work a save may do first, on the loaded plugin.
struct SaveOptions {
    bool applyKnownTexts = false; // "Appliquer les textes connus"
    bool linkTopics = false;      // "Ajouter les sujets"
    // "Caractères de la police du jeu": names and texts written in the characters the game's
    // fonts draw (GameFont.h).
    bool gameFont = false;
    // Texts and names left given the French of the same English (fillIdentical), after the
    // known texts.
    bool fillIdentical = false;
};

// What that work did, told before the plugin is written.
struct SavePreparation {
    std::optional<KnownTextsOutcome> knownTexts;
    std::optional<TopicLinkOutcome> topicLinks;
    std::optional<FilledIdentical> filledIdentical;
};
using PreparationSink = std::function<void(const SavePreparation&)>;

struct SaveOutcome {
    std::optional<Error> error; // the save's, or the master rule's
    SaveSummary summary;
    // The cells and topics a changed master now names differently, once it is saved.
    std::optional<MasterRenames> masterRenames;

    // True when the plugin was written (the database may not have been: `error` says so).
    bool saved() const { return pluginWasSaved(error); }
};

// Saves the loaded plugin to `target` (its own path for "Sauvegarder"): refused by the master
// rule; otherwise does the work `options` asks, tells it to `prepared`, then saves (savePlugin).
// Once the plugin is written, its texts count as saved and the loaded plugin is the target's,
// as a master the user was told about.
SaveOutcome saveLoadedPlugin(AppState& state, const std::filesystem::path& target,
                             const SaveOptions& options, const StatusSink& status = {},
                             const PreparationSink& prepared = {});

} // namespace tradorel
