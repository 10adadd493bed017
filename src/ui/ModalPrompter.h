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

    std::filesystem::path chooseFileToOpen(const FileRequest& request) override {
        const Modal modal(*this);
        return inner_.chooseFileToOpen(request);
    }
    std::filesystem::path chooseFileToSave(const FileRequest& request) override {
        const Modal modal(*this);
        return inner_.chooseFileToSave(request);
    }
    std::filesystem::path chooseFolder(const FileRequest& request) override {
        const Modal modal(*this);
        return inner_.chooseFolder(request);
    }
    bool ask(std::string_view title, std::string_view text, MessageIcon icon) override {
        const Modal modal(*this);
        return inner_.ask(title, text, icon);
    }
    std::size_t choose(std::string_view title, std::string_view text, MessageIcon icon,
                       std::span<const std::string_view> choices) override {
        const Modal modal(*this);
        return inner_.choose(title, text, icon, choices);
    }
    void tell(std::string_view title, std::string_view text, MessageIcon icon) override {
        const Modal modal(*this);
        inner_.tell(title, text, icon);
    }

  private:
    // While it lives the inner prompter's dialogs are modal to the window; once it ends the
    // focus goes back.
    class Modal {
      public:
        explicit Modal(ModalPrompter& prompter);
        ~Modal();
        Modal(const Modal&) = delete;
        Modal& operator=(const Modal&) = delete;

      private:
        ModalPrompter& prompter_;
        QPointer<QWidget> focused_; // the widget that had the focus before
        QWidget* before_;           // the dialogs' parent before
    };

    Prompter& inner_;
    QPointer<QWidget> window_;
};

} // namespace tradorel::ui
