/*
 * Lays out the labels of the status bar and updates them. The bar is the parent of the labels and
 * owns them, so this object must not be used after the bar is gone.
 */
#include "ui/StatusFields.h"

#include "ui/QtText.h"
#include "ui/UiTexts.h"

namespace tradorel::ui {

StatusFields::StatusFields(QStatusBar& bar, int windowWidth) {
    bar.setSizeGripEnabled(false);
    fields_[0] = new ElidedLabel(&bar);
    fields_[1] = new QLabel(&bar);
    counts_ = new QLabel(&bar);
    readOnly_ = new QLabel(fromUtf8(text::kReadOnly), &bar);
    for (QLabel* field : {fields_[0], fields_[1], counts_, readOnly_}) {
        field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // A window 1000 pixels wide gives 250; the width does not follow later resizing.
    fields_[0]->setFixedWidth(windowWidth / 4);
    fields_[0]->setText(fromUtf8(text::kFileFieldEmpty));
    // Field 1 takes the room left when the progress text is long.
    fields_[1]->setMinimumWidth(1);
    bar.addWidget(fields_[0]);
    bar.addWidget(fields_[1], 1);
    bar.addPermanentWidget(counts_);
    bar.addPermanentWidget(readOnly_);
    readOnly_->hide();
}

void StatusFields::show(int field, const QString& text) {
    QLabel* shown = fields_[static_cast<std::size_t>(field)];
    shown->setText(text);
    // Field 0 is left out because its tooltip holds the path given to setFilePath.
    if (field == 1) {
        shown->setToolTip(text); // a long progress text shows whole here
    }
}

void StatusFields::setFilePath(const QString& path) {
    fields_[0]->setToolTip(path);
}

void StatusFields::showMaster(Loaded loaded) {
    const bool master = loaded == Loaded::Master || loaded == Loaded::ChangeableMaster;
    // One label serves both master states. For any other state the read-only text is set too, but
    // the label is hidden below.
    readOnly_->setText(
        fromUtf8(loaded == Loaded::ChangeableMaster ? text::kChangeable : text::kReadOnly));
    readOnly_->setVisible(master);
}

} // namespace tradorel::ui
