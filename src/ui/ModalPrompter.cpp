#include "ui/ModalPrompter.h"

#include <QApplication>

namespace tradorel::ui {

template <typename Work> auto ModalPrompter::modal(Work work) -> decltype(work()) {
    const QPointer<QWidget> focused = QApplication::focusWidget();
    QWidget* const before = inner_.setDialogParent(window_);
    struct Restore {
        ModalPrompter& prompter;
        QWidget* before;
        const QPointer<QWidget>& focused;
        ~Restore() {
            prompter.inner_.setDialogParent(before);
            QWidget* window = prompter.window_;
            if (window == nullptr || !window->isVisible()) {
                return;
            }
            // The widget of the window that had the focus, or the one the window last gave it.
            QWidget* target = focused != nullptr && window->isAncestorOf(focused)
                                  ? focused.data()
                                  : window->focusWidget();
            window->activateWindow();
            (target != nullptr ? target : window)->setFocus(Qt::OtherFocusReason);
        }
    } restore{*this, before, focused};
    return work();
}

std::filesystem::path ModalPrompter::chooseFileToOpen(const FileRequest& request) {
    return modal([&] { return inner_.chooseFileToOpen(request); });
}

std::filesystem::path ModalPrompter::chooseFileToSave(const FileRequest& request) {
    return modal([&] { return inner_.chooseFileToSave(request); });
}

std::filesystem::path ModalPrompter::chooseFolder(const FileRequest& request) {
    return modal([&] { return inner_.chooseFolder(request); });
}

bool ModalPrompter::ask(std::string_view title, std::string_view text, MessageIcon icon) {
    return modal([&] { return inner_.ask(title, text, icon); });
}

std::size_t ModalPrompter::choose(std::string_view title, std::string_view text, MessageIcon icon,
                                  std::span<const std::string_view> choices) {
    return modal([&] { return inner_.choose(title, text, icon, choices); });
}

void ModalPrompter::tell(std::string_view title, std::string_view text, MessageIcon icon) {
    modal([&] { inner_.tell(title, text, icon); });
}

} // namespace tradorel::ui
