/*
 * Shows file dialogs and message boxes, each built in a lambda handed to onWindowThread, which
 * runs it at once on the window thread or queues it there and blocks the calling thread until it
 * returns. The lambdas can therefore capture the caller's arguments, string views included, by
 * reference. They read parent() when they run, so a dialog is modal to the window set at that
 * moment. A call from another thread needs the window thread to be serving events, otherwise it
 * waits without end.
 */
#include "ui/QtPrompter.h"

#include "ui/QtText.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <vector>

namespace tradorel::ui {
namespace {

// Runs `work` on the window thread and returns its result; from another thread the caller
// waits until it is done.
template <class Work> auto onWindowThread(Work work) -> decltype(work()) {
    QCoreApplication* application = QCoreApplication::instance();
    // A blocking queued call to the current thread would wait for an event that only this same
    // thread can deliver, a deadlock, so the window thread calls directly.
    if (QThread::currentThread() == application->thread()) {
        return work();
    }
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
    } else {
        // The result type must be default constructible. The queued lambda fills it by reference,
        // which holds because this frame stays blocked until the lambda has finished.
        Result result{};
        QMetaObject::invokeMethod(
            application, [&result, &work] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

std::filesystem::path runFileDialog(QWidget* window, const FileRequest& request,
                                    QFileDialog::AcceptMode mode) {
    QFileDialog dialog(window, fromUtf8(request.title), fromPath(request.folder),
                       fromUtf8(request.filter));
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // The save task names the file itself (extension) and asks nothing when it exists.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    // Leaving the dialog without accepting gives the empty path that callers test for.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return toPath(dialog.selectedFiles().constFirst());
}

} // namespace

std::filesystem::path QtPrompter::chooseFileToOpen(const FileRequest& request) {
    return onWindowThread(
        [&] { return runFileDialog(parent(), request, QFileDialog::AcceptOpen); });
}

std::filesystem::path QtPrompter::chooseFileToSave(const FileRequest& request) {
    return onWindowThread(
        [&] { return runFileDialog(parent(), request, QFileDialog::AcceptSave); });
}

std::filesystem::path QtPrompter::chooseFolder(const FileRequest& request) {
    return onWindowThread([&] {
        QFileDialog dialog(parent(), fromUtf8(request.title), fromPath(request.folder));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            // Named in full because both returns must give the lambda one deduced type.
            return std::filesystem::path{};
        }
        return toPath(dialog.selectedFiles().constFirst());
    });
}

bool QtPrompter::ask(std::string_view title, std::string_view text, MessageIcon icon) {
    return onWindowThread([&] {
        QMessageBox box(boxIcon(icon), fromUtf8(title), forDisplay(text),
                        QMessageBox::Yes | QMessageBox::No, parent());
        box.setTextFormat(Qt::PlainText); // "<BR>" in a text is shown, not taken as markup
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    });
}

std::size_t QtPrompter::choose(std::string_view title, std::string_view text, MessageIcon icon,
                               std::span<const std::string_view> choices) {
    return onWindowThread([&] {
        QMessageBox box(boxIcon(icon), fromUtf8(title), forDisplay(text), QMessageBox::NoButton,
                        parent());
        box.setTextFormat(Qt::PlainText);
        // Filled in the order of `choices`, so a button's position here is the index to return.
        std::vector<QAbstractButton*> buttons;
        for (const std::string_view choice : choices) {
            buttons.push_back(box.addButton(fromUtf8(choice), QMessageBox::AcceptRole));
        }
        if (!buttons.empty()) {
            box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
            // With several buttons that all have AcceptRole, Qt finds none to stand for Escape, so
            // the last one is named.
            box.setEscapeButton(buttons.back());
        }
        box.exec();
        // Of three choices, a click on the second gives 1; a clicked button not found in the list
        // gives 2, the way back.
        const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
        return chosen == buttons.end() ? choices.size() - 1
                                       : static_cast<std::size_t>(chosen - buttons.begin());
    });
}

void QtPrompter::tell(std::string_view title, std::string_view text, MessageIcon icon) {
    onWindowThread([&] {
        QMessageBox box(boxIcon(icon), fromUtf8(title), forDisplay(text), QMessageBox::Ok,
                        parent());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

QWidget* QtPrompter::setDialogParent(QWidget* parent) {
    // The former parent is handed back so that a caller can restore it after a nested window; null
    // makes parent() fall back to window_.
    QWidget* before = dialogParent_;
    dialogParent_ = parent;
    return before;
}

} // namespace tradorel::ui
