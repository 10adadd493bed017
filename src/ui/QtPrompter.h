#pragma once

#include "ui/Prompter.h"

#include <QPointer>
#include <QWidget>

namespace tradorel::ui {

// The prompter of the real program: Qt's message boxes and file dialogs, modal to the main
// window. A call from the task thread is carried out on the window thread while the task
// waits for the answer.
class QtPrompter final : public Prompter {
  public:
    explicit QtPrompter(QWidget* window = nullptr) : window_(window) {}
    void setWindow(QWidget* window) { window_ = window; }

    std::filesystem::path chooseFileToOpen(const FileRequest& request) override;
    std::filesystem::path chooseFileToSave(const FileRequest& request) override;
    std::filesystem::path chooseFolder(const FileRequest& request) override;
    bool ask(std::string_view title, std::string_view text, MessageIcon icon) override;
    std::size_t choose(std::string_view title, std::string_view text, MessageIcon icon,
                       std::span<const std::string_view> choices) override;
    void tell(std::string_view title, std::string_view text, MessageIcon icon) override;
    QWidget* setDialogParent(QWidget* parent) override;

  private:
    QWidget* parent() const {
        return dialogParent_ != nullptr ? dialogParent_.data() : window_.data();
    }

    QPointer<QWidget> window_;
    QPointer<QWidget> dialogParent_; // the window the dialogs are modal to, when not window_
};

} // namespace tradorel::ui
