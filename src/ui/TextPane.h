#pragma once

#include <QPlainTextEdit>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel::ui {

// One of the two panes of the text window: plain text in Arial 10, word-wrapped, with its
// vertical scroll bar always shown. It is filled with Windows-1252 bytes and gives bytes back,
// the very bytes it was filled with while its text is as it was filled.
class TextPane : public QPlainTextEdit {
    Q_OBJECT

  public:
    // The most characters typing or pasting can bring the pane to; a line break counts one.
    static constexpr int kLimit = 65536;

    TextPane(bool readOnly, QWidget* parent);

    // Shows `bytes`, whatever their length.
    void fill(std::string bytes);
    // What the pane was last filled with.
    const std::string& filled() const { return filled_; }
    // The characters the pane holds, a line break counting one.
    int length() const;

    // The pane's text as Windows-1252 bytes: what it was filled with when its text is unchanged,
    // otherwise with its line breaks written as the filled text wrote them (as `otherForm`
    // writes them when the filled text has none). Nothing when the text holds a character
    // Windows-1252 cannot hold.
    std::optional<std::string> bytes(std::string_view otherForm = {}) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // Runs an edit of the user's, then takes back what it brought beyond the limit.
    template <class Edit> void withinLimit(Edit edit);

    std::string filled_;
    QString filledText_; // the pane's raw text right after filling
};

} // namespace tradorel::ui
