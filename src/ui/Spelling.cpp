/*
 * Creates the session's spell checker on first demand and hands out references to it. It is never
 * replaced afterwards, so fields can hold on to the reference while this object lives.
 */
#include "ui/Spelling.h"

#include "catalogue/Messages.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

namespace tradorel::ui {

Spelling::Spelling(AppState& state, Prompter& prompter,
                   std::function<void(const QString&)> tellStatus)
    : state_(state), prompter_(prompter), tellStatus_(std::move(tellStatus)) {}

SpellChecker& Spelling::prepared() {
    if (!checker_) {
        checker_.emplace(state_.spellingDictionary, state_.paths.personalWordList());
        if (!checker_->available()) {
            tellStatus_(fromUtf8(text::kNoSpellingDictionary));
        }
    }
    if (checker_->available()) {
        // Done at each call, not just the first, so that names changed since the last field opened
        // are known.
        checker_->setKnownTexts(pluginFrenchNames(state_));
    }
    return *checker_;
}

void Spelling::addToPersonalList(std::string_view word) {
    // Nothing is added before prepared() has created the checker.
    if (!checker_) {
        return;
    }
    if (const std::optional<Error> error = checker_->addToPersonalList(word)) {
        prompter_.tell(message::kInformationTitle, userMessage(*error), MessageIcon::Stop);
    }
}

} // namespace tradorel::ui
