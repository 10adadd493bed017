#include "ui/DatabaseReset.h"

#include "dictionary/ExternalDatabase.h"
#include "format/Messages.h"
#include "ui/UiTexts.h"

namespace tradorel::ui {

void resetExternalDatabaseAsking(const HomePaths& paths, Prompter& prompter) {
    const std::filesystem::path database = paths.externalDatabase();
    if (!prompter.ask(text::kWarningTitle, resetWarning(database.filename().string()),
                      MessageIcon::Warning)) {
        return;
    }
    if (const auto error = resetExternalDatabase(paths)) {
        prompter.tell(message::kInformationTitle,
                      std::string(text::kDatabaseResetFailed) + database.string() +
                          (error->detail.empty() ? "" : "\r" + frenchSystemReason(error->detail)),
                      MessageIcon::Stop);
    } else {
        prompter.tell(message::kInformationTitle, text::kDatabaseReset, MessageIcon::Information);
    }
}

} // namespace tradorel::ui
