#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>
#include <filesystem>

namespace tradorel::ui {

// The user guide inside the program: its table of contents on the left, the guide on the right,
// a search field over it, and a button that opens it in the web browser. It shows the guide
// beside the program, or the copy built into the program when that file is missing, so that
// help never fails to show.
class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    HelpWindow(const std::filesystem::path& guide, QWidget* parent = nullptr);

    QTextBrowser& browser() { return *browser_; }
    QListWidget& contents() { return *contents_; }
    QLineEdit& searchField() { return *search_; }
    QLabel& hitsLabel() { return *hits_; }
    QPushButton& browserButton() { return *external_; }

    // Shows the next place of the guide that holds the search text, round the end.
    void findNext();

  signals:
    // The button: the guide beside the program, in the web browser.
    void browserWanted();

  private:
    void fillContents();
    void showSection(QListWidgetItem* item);
    void countHits();

    QTextBrowser* browser_;
    QListWidget* contents_;
    QLineEdit* search_;
    QLabel* hits_;
    QPushButton* external_;
};

} // namespace tradorel::ui
