#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace tradorel::ui {

enum class MessageIcon { None, Information, Warning, Question, Stop };

// What a file dialog shows: its title, the folder it starts in and its filters, separated by
// ";;" ("Plugins (*.esp *.esm);;ESP (*.esp)"), the first one chosen.
struct FileRequest {
    std::string title;
    std::filesystem::path folder;
    std::string filter;
};

// Every dialog, question and message of the program goes through this, so that tests can
// script the answers. Texts are UTF-8 with "\r" line breaks. Callable from the window thread
// and from the task thread; each call returns once the user has answered.
class Prompter {
  public:
    virtual ~Prompter() = default;

    // The chosen file, or an empty path when the dialog was cancelled.
    virtual std::filesystem::path chooseFileToOpen(const FileRequest& request) = 0;
    virtual std::filesystem::path chooseFileToSave(const FileRequest& request) = 0;
    // The chosen folder (the request's filter unused), or an empty path when cancelled.
    virtual std::filesystem::path chooseFolder(const FileRequest& request) = 0;

    // A question with the buttons Yes and No; true for Yes.
    virtual bool ask(std::string_view title, std::string_view text, MessageIcon icon) = 0;

    // A question with the buttons `choices` (UTF-8, "&" before an access letter), in order; the
    // last one is the way back, which Escape and the close box also give. Returns the index of
    // the button chosen.
    virtual std::size_t choose(std::string_view title, std::string_view text, MessageIcon icon,
                               std::span<const std::string_view> choices) = 0;

    // A message with an OK button.
    virtual void tell(std::string_view title, std::string_view text, MessageIcon icon) = 0;

    // Makes the dialogs that follow modal to `parent` (the main window when null); returns the
    // parent they had.
    virtual QWidget* setDialogParent(QWidget* parent) {
        static_cast<void>(parent);
        return nullptr;
    }
};

} // namespace tradorel::ui
