#pragma once

#include "ui/Prompter.h"

#include <QPointer>
#include <QWidget>

namespace tradorel::ui {

// The questions and messages of a window other than the main one (the text window): each is
// modal to that window, and once it is answered the keyboard focus goes back to the widget of
// the window that held it, instead of the main window.
class ModalPrompter final : public Prompter {
  public:
    ModalPrompter(Prompter& inner, QWidget& window) : inner_(inner), window_(&window) {}

    std::filesystem::path chooseFileToOpen(const FileRequest& request) override;
    std::filesystem::path chooseFileToSave(const FileRequest& request) override;
    std::filesystem::path chooseFolder(const FileRequest& request) override;
    bool ask(std::string_view title, std::string_view text, MessageIcon icon) override;
    std::size_t choose(std::string_view title, std::string_view text, MessageIcon icon,
                       std::span<const std::string_view> choices) override;
    void tell(std::string_view title, std::string_view text, MessageIcon icon) override;

  private:
    // Runs `work` with the window as the dialogs' parent, then gives the focus back.
    template <typename Work> auto modal(Work work) -> decltype(work());

    Prompter& inner_;
    QPointer<QWidget> window_;
};

} // namespace tradorel::ui
