#include "ui/ModalPrompter.h"

#include <QApplication>

namespace tradorel::ui {

ModalPrompter::Modal::Modal(ModalPrompter& prompter)
    : prompter_(prompter), focused_(QApplication::focusWidget()),
      before_(prompter.inner_.setDialogParent(prompter.window_)) {}

ModalPrompter::Modal::~Modal() {
    prompter_.inner_.setDialogParent(before_);
    QWidget* window = prompter_.window_;
    if (window == nullptr || !window->isVisible()) {
        return;
    }
    // The widget of the window that had the focus, or the one the window last gave it.
    QWidget* target = focused_ != nullptr && window->isAncestorOf(focused_) ? focused_.data()
                                                                            : window->focusWidget();
    window->activateWindow();
    (target != nullptr ? target : window)->setFocus(Qt::OtherFocusReason);
}

} // namespace tradorel::ui
