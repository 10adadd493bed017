/*
 * Runs a save in a fixed order: the master rule can refuse before anything is touched, the
 * optional work then edits the loaded plugin, and the write comes last. What the state learns from
 * the save is recorded only after a write that succeeded. The paths in mastersExplained tie the
 * three functions together.
 */
#include "app/SaveOperation.h"

#include "translation/LongText.h"

namespace tradorel {

bool masterSaveToExplain(const AppState& state) {
    return savesAChangedMaster(state) && !state.mastersExplained.contains(state.plugin.path);
}

void noteMasterExplained(AppState& state) {
    state.mastersExplained.insert(state.plugin.path);
}

SaveOutcome saveLoadedPlugin(AppState& state, const std::filesystem::path& target,
                             const SaveOptions& options, const StatusSink& status,
                             const PreparationSink& prepared) {
    SaveOutcome outcome;
    if ((outcome.error = masterRefusal(state))) {
        return outcome;
    }
    SavePreparation preparation;
    if (options.applyKnownTexts) {
        preparation.knownTexts = applyKnownTexts(state);
    }
    if (options.fillIdentical) {
        preparation.filledIdentical = fillIdentical(state);
    }
    if (options.linkTopics) {
        preparation.topicLinks = linkTopics(state);
    }
    if (prepared) {
        prepared(preparation);
    }
    outcome.error =
        savePlugin(state, target, status, &outcome.summary, {},
                   options.gameFont ? WrittenCharacters::GameFont : WrittenCharacters::AsTyped);
    // saved() can hold while an error is set (the database failed), so the steps below still run
    // and the caller still gets that error.
    if (!outcome.saved()) {
        return outcome;
    }
    noteLongTextsSaved(state);
    if (savesAChangedMaster(state)) {
        outcome.masterRenames = masterRenames(state.plugin);
    }
    if (target != state.plugin.path) {
        if (state.mastersExplained.contains(state.plugin.path)) {
            state.mastersExplained.insert(target); // the same master under its new name
        }
        state.plugin.path = target;
    }
    return outcome;
}

} // namespace tradorel
