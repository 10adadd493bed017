/*
 * Builds the row of search and filter widgets and turns what the user does in them into signals.
 * Clicks, text changes and filter choices are forwarded by plain connections, while the keys of
 * the search field pass through eventFilter first. The number sent with filterChosen is a position
 * in rowFilterChoices, because the list is filled from it in order.
 */
#include "ui/SearchBar.h"

#include "ui/QtText.h"
#include "ui/RowFilterModel.h"
#include "ui/UiTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace tradorel::ui {

SearchBar::SearchBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);

    field_ = new QLineEdit(this);
    field_->setPlaceholderText(fromUtf8(text::kSearchPlaceholder));
    field_->setClearButtonEnabled(true);
    field_->installEventFilter(this);
    auto* searchLabel = new QLabel(fromUtf8(text::kSearchLabel), this);
    searchLabel->setBuddy(field_);
    previous_ = new QPushButton(fromUtf8(text::kPreviousHit), this);
    previous_->setToolTip(fromUtf8(text::kPreviousHitTip));
    next_ = new QPushButton(fromUtf8(text::kNextHit), this);
    next_->setToolTip(fromUtf8(text::kNextHitTip));
    for (QPushButton* button : {previous_, next_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus); // the keys do the same from the field
    }
    hits_ = new QLabel(this);
    // Room for two six-digit numbers is kept from the start, so the bar does not shift as the
    // count changes.
    hits_->setMinimumWidth(
        hits_->fontMetrics().horizontalAdvance(QStringLiteral("000000 / 000000")));

    filters_ = new QComboBox(this);
    for (const RowFilterChoice& choice : rowFilterChoices()) {
        filters_->addItem(fromUtf8(choice.label));
    }
    auto* filterLabel = new QLabel(fromUtf8(text::kFilterLabel), this);
    filterLabel->setBuddy(filters_);

    layout->addWidget(searchLabel);
    layout->addWidget(field_, 1);
    layout->addWidget(previous_);
    layout->addWidget(next_);
    layout->addWidget(hits_);
    layout->addSpacing(12);
    layout->addWidget(filterLabel);
    layout->addWidget(filters_);

    // Connected only after the list is filled: adding the first item to an empty combo box changes
    // its current index, which would otherwise emit filterChosen during construction.
    connect(field_, &QLineEdit::textChanged, this, &SearchBar::textEdited);
    connect(previous_, &QPushButton::clicked, this, &SearchBar::previousWanted);
    connect(next_, &QPushButton::clicked, this, &SearchBar::nextWanted);
    connect(filters_, &QComboBox::currentIndexChanged, this, &SearchBar::filterChosen);
}

void SearchBar::focusField() {
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers().testFlag(Qt::ShiftModifier)) {
                emit previousWanted();
            } else {
                emit nextWanted();
            }
            // Returning true ends the event here, so neither the field nor its parents act on the
            // key as well.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            emit leaveWanted();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tradorel::ui
