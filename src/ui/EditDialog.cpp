#include "ui/EditDialog.h"

#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <QCloseEvent>
#include <QShortcut>
#include <algorithm>
#include <array>

namespace tradorel::ui {
namespace {

// The client area: the window less a small title bar.
constexpr int kTitleBarHeight = 22;
// What the suggestions add to the height, when the dialog has them.
constexpr int kSuggestionsHeight = 130;

// A right-aligned label ending where `place` ends; it grows to the left when the font needs
// more room than the place gives, so that no letter is cut.
QLabel* label(const QString& text, const QRect& place, QWidget* parent) {
    auto* shown = new QLabel(text, parent);
    shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const int width = std::max(place.width(), shown->fontMetrics().horizontalAdvance(text) + 2);
    shown->setGeometry(place.right() + 1 - width, place.top(), width, place.height());
    return shown;
}

QLineEdit* field(const QString& text, const QRect& place, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setGeometry(place);
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

EditDialog::EditDialog(const QString& caption, const QString& id, const QString& nomVo,
                       const QString& nomVf, bool okEnabled, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setModal(false);
    setFixedSize(kWidth, kHeight - kTitleBarHeight);

    // The labels' spaces are no-break spaces, so that "Nom VO" never breaks.
    label(fromUtf8(text::kId), {25, 12, 25, 22}, this);
    id_ = field(id, {55, 7, 280, 22}, this);
    label(fromUtf8(text::kNomVoLabel), {10, 36, 40, 22}, this);
    nomVo_ = field(nomVo, {55, 31, 280, 22}, this);
    label(fromUtf8(text::kNomVfLabel), {10, 60, 40, 22}, this);
    nomVf_ = field(nomVf, {55, 55, 280, 22}, this);

    ok_ = new QPushButton(fromUtf8(text::kOk), this);
    ok_->setGeometry(97, 85, 75, 24);
    ok_->setDefault(true);
    ok_->setEnabled(okEnabled);
    cancel_ = new QPushButton(fromUtf8(text::kCancel), this);
    cancel_->setGeometry(220, 85, 75, 24);
    cancel_->setAutoDefault(false);

    connect(ok_, &QPushButton::clicked, this, &EditDialog::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &EditDialog::cancelClicked);
    nomVf_->setFocus();
}

void EditDialog::offerSuggestions() {
    auto* title = new QLabel(fromUtf8(text::kSuggestionsLabel), this);
    title->setGeometry(10, 114, 340, 16);
    suggestions_ = new QTextBrowser(this);
    suggestions_->setOpenLinks(false);
    suggestions_->setFocusPolicy(Qt::NoFocus);
    suggestions_->setGeometry(10, 130, 340, kSuggestionsHeight - 16);
    setFixedSize(kWidth, kHeight - kTitleBarHeight + kSuggestionsHeight);
    title->show();
    suggestions_->show();
    constexpr std::array kKeys = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        auto* take = new QShortcut(QKeySequence(Qt::CTRL | kKeys[i]), this);
        connect(take, &QShortcut::activated, this,
                [this, i] { emit suggestionChosen(static_cast<int>(i)); });
    }
}

void EditDialog::reject() {
    emit cancelClicked();
}

void EditDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closeRequested();
}

} // namespace tradorel::ui
