#include "ui/Tasks.h"

#include "app/Configuration.h"
#include "app/ModOperation.h"
#include "app/SaveOperation.h"
#include "catalogue/Messages.h"
#include "catalogue/StatusTexts.h"
#include "translation/LoadPlugin.h"
#include "translation/SaveTarget.h"
#include "ui/UiTexts.h"

#include <algorithm>

namespace tradorel::ui {
namespace {

// The folder of a chosen file as the configuration keeps it: with its trailing separator.
std::string folderSetting(const std::filesystem::path& file) {
    std::string folder = file.parent_path().string();
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder;
}

std::string fileField(const std::filesystem::path& file) {
    return statusText(ProgressStep{Phase::File, 0, 0, file.filename().native()});
}

StatusSink statusSink(TaskUi& ui) {
    return [&ui](const ProgressStep& step) {
        std::string text = statusText(step);
        if (step.phase == Phase::Notice) {
            // A notice comes after the progress and stays in its field, on one line.
            std::ranges::replace(text, '\r', ' ');
        }
        if (outlastsTheWork(step)) {
            ui.showNotice(text);
            return;
        }
        ui.setStatusText(statusField(step), text);
    };
}

void tellError(const TaskContext& task, const Error& error) {
    task.prompter.tell(message::kInformationTitle, userMessage(error), MessageIcon::Stop);
}

// The folder is remembered for the next dialog; when the file cannot keep it the user learns
// why, and the task goes on.
void rememberFolders(const TaskContext& task) {
    if (auto error = writeConfiguration(task.state.paths.configuration(), task.state.settings)) {
        task.prompter.tell(message::kInformationTitle, userMessage(*error), MessageIcon::Warning);
    }
}

// "Ajouter les sujets": what did not fit is told on the notice field before the save begins.
PreparationSink showLinkNotices(const TaskContext& task) {
    return [&task](const SavePreparation& done) {
        if (done.topicLinks) {
            reportNotices(statusSink(task.ui), done.topicLinks->notices);
        }
    };
}

// Both saves refuse a master file before anything else, unless changing masters is allowed;
// then the first save of a master in the session asks first whether the user takes what it
// means for its dependents.
bool refuseMaster(const TaskContext& task) {
    AppState& state = task.state;
    if (auto refused = masterRefusal(state)) {
        task.prompter.tell(message::kInformationTitle,
                           userMessage(*refused) + std::string(text::kMasterRefusalHint),
                           MessageIcon::Stop);
        return true;
    }
    if (!masterSaveToExplain(state)) {
        return false;
    }
    if (!task.prompter.ask(text::kQuestionTitle, masterSaveQuestion(), MessageIcon::Question)) {
        return true;
    }
    noteMasterExplained(state);
    return false;
}

// The save's steps for the status bar; after a master's save, its renamed cells and topics are
// counted in field 1, before what the save had to say there.
class SaveStatus {
  public:
    explicit SaveStatus(const TaskContext& task) : task_(task), shown_(statusSink(task.ui)) {}

    StatusSink sink() {
        return [this](const ProgressStep& step) {
            if (outlastsTheWork(step)) {
                std::string text = statusText(step);
                std::ranges::replace(text, '\r', ' ');
                said_ = said_.empty() ? text : said_ + " " + text;
            }
            shown_(step);
        };
    }

    void saved(const SaveOutcome& outcome) {
        if (!outcome.masterRenames) {
            return;
        }
        std::string text =
            masterRenamesMessage(outcome.masterRenames->cells, outcome.masterRenames->topics);
        if (!said_.empty()) {
            text += "  |  " + said_;
        }
        task_.ui.showNotice(text); // stays once the task's progress is cleared
    }

  private:
    const TaskContext& task_;
    StatusSink shown_;
    std::string said_;
};

// Saves to `target` with the options of the menus, then tells what happened.
void saveWithOptions(const TaskContext& task, const std::filesystem::path& target) {
    AppState& state = task.state;
    SaveStatus status(task);
    const SaveOptions options{.linkTopics = state.settings.linkTopics,
                              .gameFont = state.settings.gameFont};
    const SaveOutcome outcome =
        saveLoadedPlugin(state, target, options, status.sink(), showLinkNotices(task));
    if (outcome.error) {
        tellError(task, *outcome.error);
    }
    if (outcome.saved()) {
        status.saved(outcome);
        task.ui.forgetUndoHistory();
        task.ui.setStatusText(0, fileField(state.plugin.path));
    }
}

} // namespace

void loadTask(const TaskContext& task) {
    AppState& state = task.state;
    const std::filesystem::path configuration = state.paths.configuration();
    // The folder read now is the one kept, even when the dialog is cancelled.
    state.settings.plugPath = readPlugPath(configuration);
    const std::filesystem::path chosen =
        task.prompter.chooseFileToOpen({std::string(text::kLoadDialogTitle),
                                        state.settings.plugPath, std::string(text::kLoadFilters)});
    if (chosen.empty()) {
        return;
    }
    state.settings.plugPath = folderSetting(chosen);
    rememberFolders(task);

    task.ui.disableTaskMenus();
    task.ui.emptyTabs();
    task.ui.setStatusText(0, fileField(chosen));
    if (auto error = loadAndConvert(state, chosen, statusSink(task.ui))) {
        tellError(task, *error);
        task.ui.setStatusText(0, state.plugin.loaded ? fileField(state.plugin.path)
                                                     : std::string(text::kFileFieldEmpty));
    } else {
        task.ui.forgetUndoHistory();
    }
    task.ui.enableTaskMenus(loadedNow(state));
}

void saveTask(const TaskContext& task) {
    AppState& state = task.state;
    if (refuseMaster(task)) {
        return;
    }
    task.ui.disableTaskMenus();
    if (task.prompter.ask(text::kQuestionTitle, overwriteQuestion(state.plugin.path.string()),
                          MessageIcon::Question)) {
        saveWithOptions(task, state.plugin.path);
    }
    task.ui.enableTaskMenus(loadedNow(state));
}

void saveAsTask(const TaskContext& task) {
    AppState& state = task.state;
    if (refuseMaster(task)) {
        return;
    }
    const std::filesystem::path configuration = state.paths.configuration();
    state.settings.savePath = readSavePath(configuration);
    const std::filesystem::path chosen = task.prompter.chooseFileToSave(
        {std::string(text::kSaveDialogTitle), state.settings.savePath,
         std::string(state.plugin.store.isMaster ? text::kMasterFilter : text::kPluginFilter)});
    if (chosen.empty()) {
        return;
    }
    const std::filesystem::path target = normaliseSaveAsPath(chosen, saveAsExtension(state));
    if (target.native() == state.plugin.path.native()) {
        task.prompter.tell(message::kInformationTitle, text::kSameName, MessageIcon::Information);
        return;
    }

    // A folder, a pipe or a device, or a file of the home, is refused before any question.
    if (auto refused = refuseSaveTarget(target, state.paths)) {
        tellError(task, *refused);
        return;
    }
    std::error_code unknown;
    if (std::filesystem::exists(target, unknown) &&
        !task.prompter.ask(text::kQuestionTitle, replaceQuestion(target.string()),
                           MessageIcon::Question)) {
        return;
    }

    task.ui.disableTaskMenus();
    state.settings.savePath = folderSetting(target);
    rememberFolders(task);
    saveWithOptions(task, target);
    task.ui.enableTaskMenus(loadedNow(state));
}

void reviewTask(const TaskContext& task, const SpellChecker& spelling,
                const ReviewOptions& options) {
    const AppState& state = task.state;
    if (!state.plugin.loaded) {
        return;
    }
    std::filesystem::path page = task.prompter.chooseFileToSave(
        {std::string(text::kReviewDialogTitle), state.plugin.path.parent_path(),
         std::string(text::kReviewFilter)});
    if (page.empty()) {
        return;
    }
    if (!page.has_extension()) {
        page += ".html";
    }
    task.ui.disableTaskMenus();
    if (auto error = writeReviewPage(state, spelling, page, options, statusSink(task.ui))) {
        tellError(task, *error);
    } else if (task.prompter.ask(message::kInformationTitle, reviewWrittenQuestion(page.string()),
                                 MessageIcon::Question)) {
        task.ui.openPage(page);
    }
    task.ui.enableTaskMenus(loadedNow(state));
}

void translateModTask(const TaskContext& task) {
    AppState& state = task.state;
    ModRequest request;
    request.modFolder = task.prompter.chooseFolder(
        {std::string(text::kModFolderTitle), state.settings.plugPath, {}});
    if (request.modFolder.empty()) {
        return;
    }
    request.outputFolder = task.prompter.chooseFolder(
        {std::string(text::kModOutputTitle), state.settings.savePath, {}});
    if (request.outputFolder.empty()) {
        return;
    }
    if (auto refused = refuseModOutput(request, state.paths)) {
        tellError(task, *refused);
        return;
    }
    request.save = {.linkTopics = state.settings.linkTopics, .gameFont = state.settings.gameFont};
    task.ui.disableTaskMenus();
    const ModSteps steps{.agreeToMasterChange = [&task] {
        return task.prompter.ask(text::kQuestionTitle, modMasterQuestion(), MessageIcon::Question);
    }};
    const ModOutcome outcome = translateMod(state, request, steps, statusSink(task.ui));
    if (outcome.error) {
        tellError(task, *outcome.error);
    } else if (outcome.written()) {
        task.prompter.tell(
            text::kModSummaryTitle, modSummaryText(outcome, request.outputFolder.string()),
            outcome.checksFoundSomething() ? MessageIcon::Warning : MessageIcon::Information);
    }
    task.ui.setStatusText(0, state.plugin.loaded ? fileField(state.plugin.path)
                                                 : std::string(text::kFileFieldEmpty));
    task.ui.enableTaskMenus(loadedNow(state));
}

} // namespace tradorel::ui
