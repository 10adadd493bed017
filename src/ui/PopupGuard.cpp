/*
 * Two checks made before an action goes ahead, where a refusal is explained through the prompter,
 * except that an already open popup refuses silently.
 */
#include "ui/PopupGuard.h"

#include "catalogue/Messages.h"
#include "translation/MasterRule.h"
#include "ui/UiTexts.h"

namespace tradorel::ui {

bool popupMayOpen(const TaskFlags& flags, Prompter& prompter) {
    // Tested before the task flag, so an open popup gives no message even while a task runs.
    if (flags.popupOpen != 0) {
        return false;
    }
    if (flags.taskBusy != 0) {
        prompter.tell(message::kInformationTitle, message::kBusy, MessageIcon::Stop);
        return false;
    }
    return true;
}

bool refusedForMaster(const AppState& state, Prompter& prompter) {
    if (mayChangeLoadedFile(state)) {
        return false;
    }
    prompter.tell(message::kInformationTitle,
                  std::string(message::kMasterFileEdit) + std::string(text::kMasterRefusalHint),
                  MessageIcon::Stop);
    return true;
}

} // namespace tradorel::ui
