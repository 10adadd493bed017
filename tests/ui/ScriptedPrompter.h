#pragma once

#include "ui/Prompter.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tradorel::test {

// A prompter that answers from a script and keeps every dialog it was shown, whichever thread
// asked. A question or a file dialog with no scripted answer is counted as unscripted and
// answered No or cancelled.
class ScriptedPrompter final : public ui::Prompter {
  public:
    enum class Kind { OpenFile, SaveFile, Question, Message };

    struct Call {
        Kind kind;
        std::string title;
        std::string text; // the question or message; the filter of a file dialog
        ui::MessageIcon icon = ui::MessageIcon::None;
        std::filesystem::path folder; // file dialogs only
    };

    // The next file dialog returns `file`; an empty path cancels it.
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
        return files_.empty() && answers_.empty();
    }

    std::filesystem::path chooseFileToOpen(const ui::FileRequest& request) override {
        return chooseFile(Kind::OpenFile, request);
    }
    std::filesystem::path chooseFileToSave(const ui::FileRequest& request) override {
        return chooseFile(Kind::SaveFile, request);
    }

    bool ask(std::string_view title, std::string_view text, ui::MessageIcon icon) override {
        std::function<bool()> answer;
        {
            const std::lock_guard lock(mutex_);
            calls_.push_back({Kind::Question, std::string(title), std::string(text), icon, {}});
            if (answers_.empty()) {
                ++unscripted_;
                return false;
            }
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
        return answer();
    }

    void tell(std::string_view title, std::string_view text, ui::MessageIcon icon) override {
        const std::lock_guard lock(mutex_);
        calls_.push_back({Kind::Message, std::string(title), std::string(text), icon, {}});
    }

  private:
    std::filesystem::path chooseFile(Kind kind, const ui::FileRequest& request) {
        const std::lock_guard lock(mutex_);
        calls_.push_back(
            {kind, request.title, request.filter, ui::MessageIcon::None, request.folder});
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
    std::vector<Call> calls_;
    int unscripted_ = 0;
};

} // namespace tradorel::test
