/*
 * Puts a question before two destructive resets, one of the external database and one of the
 * memory of texts, and a report after them. Both functions ask, stop on a refusal, run the reset
 * and tell the outcome; a failure message adds the file's path and, when there is one, the
 * system's reason.
 */
#include "ui/DatabaseReset.h"

#include "catalogue/Messages.h"
#include "dictionary/ExternalDatabase.h"
#include "dictionary/TextMemory.h"
#include "ui/UiTexts.h"

namespace tradorel::ui {

void resetExternalDatabaseAsking(const HomePaths& paths, Prompter& prompter) {
    const std::filesystem::path database = paths.externalDatabase();
    if (!prompter.ask(text::kWarningTitle, resetWarning(database.filename().string()),
                      MessageIcon::Warning)) {
        return;
    }
    // The reset returns an error or nothing, so this branch is the failure; an empty reason also
    // drops the "\r" before it.
    if (const auto error = resetExternalDatabase(paths)) {
        const std::string reason = systemReason(*error);
        prompter.tell(message::kInformationTitle,
                      std::string(text::kDatabaseResetFailed) + database.string() +
                          (reason.empty() ? "" : "\r" + reason),
                      MessageIcon::Stop);
    } else {
        prompter.tell(message::kInformationTitle, text::kDatabaseReset, MessageIcon::Information);
    }
}

bool resetTextMemoryAsking(const HomePaths& paths, Prompter& prompter) {
    if (!prompter.ask(text::kWarningTitle, text::kMemoryResetWarning, MessageIcon::Warning)) {
        return false;
    }
    if (const auto error = resetTextMemory(paths)) {
        const std::string reason = systemReason(*error);
        prompter.tell(message::kInformationTitle,
                      std::string(text::kMemoryResetFailed) + textMemoryPath(paths).string() +
                          (reason.empty() ? "" : "\r" + reason),
                      MessageIcon::Stop);
        // A refusal gives false too, so true means only that the reset succeeded.
        return false;
    }
    prompter.tell(message::kInformationTitle, text::kMemoryReset, MessageIcon::Information);
    return true;
}

} // namespace tradorel::ui
