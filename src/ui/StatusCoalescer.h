#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel::ui {

// Carries status texts from any thread to the status bar without slowing the sender: a post
// only keeps the text, the latest one per field winning; a timer on the window thread shows
// what is pending a few dozen times a second at most.
class StatusCoalescer : public QObject {
    Q_OBJECT

  public:
    using Show = std::function<void(int field, const QString& text)>;
    static constexpr int kFieldCount = 2;

    StatusCoalescer(Show show, std::chrono::milliseconds interval, QObject* parent = nullptr);

    // Any thread. Texts are UTF-8; a field other than 0 or 1 is ignored.
    void post(int field, std::string_view text);

    // Window thread: shows the pending texts now.
    void flush();

  private:
    Show show_;
    QTimer timer_;
    std::mutex mutex_;
    std::array<std::optional<std::string>, kFieldCount> pending_;
};

} // namespace tradorel::ui
