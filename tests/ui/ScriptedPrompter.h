#pragma once

#include "ui/Prompter.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tradorel::test {

// A prompter that answers from a script and keeps every dialog it was shown, whichever thread
// asked. A question or a file dialog with no scripted answer is counted as unscripted and
// answered No or cancelled.
class ScriptedPrompter final : public ui::Prompter {
  public:
    enum class Kind { OpenFile, SaveFile, Folder, Question, Message };

    struct Call {
        Kind kind;
        std::string title;
        std::string text; // the question or message; the filter of a file dialog
        ui::MessageIcon icon = ui::MessageIcon::None;
        std::filesystem::path folder; // file dialogs only
        QWidget* parent = nullptr;    // the window it was modal to; null: the main window
    };

    // The next file or folder dialog returns `file`; an empty path cancels it.
    void nextFile(std::filesystem::path file) {
        const std::lock_guard lock(mutex_);
        files_.push_back(std::move(file));
    }
    void nextAnswer(bool yes) {
        nextAnswer([yes] { return yes; });
    }
    // The next question is answered by `answer`, run on the asking thread (it may wait).
    void nextAnswer(std::function<bool()> answer) {
        const std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
    }

    // The next choice among buttons is the button `choice`.
    void nextChoice(std::size_t choice) {
        const std::lock_guard lock(mutex_);
        choices_.push_back(choice);
    }

    QWidget* setDialogParent(QWidget* parent) override {
        const std::lock_guard lock(mutex_);
        return std::exchange(parent_, parent);
    }

    std::vector<Call> calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    // The texts of the messages (not the questions), in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const Call& call : calls()) {
            if (call.kind == Kind::Message) {
                texts.push_back(call.text);
            }
        }
        return texts;
    }
    void clearCalls() {
        const std::lock_guard lock(mutex_);
        calls_.clear();
    }
    int unscripted() const {
        const std::lock_guard lock(mutex_);
        return unscripted_;
    }
    bool scriptUsedUp() const {
        const std::lock_guard lock(mutex_);
        return files_.empty() && answers_.empty() && choices_.empty();
    }

    std::filesystem::path chooseFileToOpen(const ui::FileRequest& request) override {
        return chooseFile(Kind::OpenFile, request);
    }
    std::filesystem::path chooseFileToSave(const ui::FileRequest& request) override {
        return chooseFile(Kind::SaveFile, request);
    }

    std::filesystem::path chooseFolder(const ui::FileRequest& request) override {
        return chooseFile(Kind::Folder, request);
    }

    bool ask(std::string_view title, std::string_view text, ui::MessageIcon icon) override {
        std::function<bool()> answer;
        {
            const std::lock_guard lock(mutex_);
            record({Kind::Question, std::string(title), std::string(text), icon, {}});
            if (answers_.empty()) {
                ++unscripted_;
                return false;
            }
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
        return answer();
    }

    // Kept as a question; with no scripted choice, the way back (the last button).
    std::size_t choose(std::string_view title, std::string_view text, ui::MessageIcon icon,
                       std::span<const std::string_view> choices) override {
        const std::lock_guard lock(mutex_);
        record({Kind::Question, std::string(title), std::string(text), icon, {}});
        lastChoices_.assign(choices.begin(), choices.end());
        if (choices_.empty()) {
            ++unscripted_;
            return choices.empty() ? 0 : choices.size() - 1;
        }
        const std::size_t choice = choices_.front();
        choices_.pop_front();
        return choice;
    }
    // The buttons of the last choice asked.
    std::vector<std::string> lastChoices() const {
        const std::lock_guard lock(mutex_);
        return lastChoices_;
    }

    void tell(std::string_view title, std::string_view text, ui::MessageIcon icon) override {
        const std::lock_guard lock(mutex_);
        record({Kind::Message, std::string(title), std::string(text), icon, {}});
    }

  private:
    // Keeps a call with the parent it was asked from; the caller holds the lock.
    void record(Call call) {
        call.parent = parent_;
        calls_.push_back(std::move(call));
    }

    std::filesystem::path chooseFile(Kind kind, const ui::FileRequest& request) {
        const std::lock_guard lock(mutex_);
        record({kind, request.title, request.filter, ui::MessageIcon::None, request.folder});
        if (files_.empty()) {
            ++unscripted_;
            return {};
        }
        std::filesystem::path file = std::move(files_.front());
        files_.pop_front();
        return file;
    }

    mutable std::mutex mutex_;
    std::deque<std::filesystem::path> files_;
    std::deque<std::function<bool()>> answers_;
    std::deque<std::size_t> choices_;
    std::vector<std::string> lastChoices_;
    std::vector<Call> calls_;
    int unscripted_ = 0;
    QWidget* parent_ = nullptr;
};

} // namespace tradorel::test
