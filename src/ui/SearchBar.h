#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace tradorel::ui {

// The bar above the tabs: the search field with its previous and next buttons and the count of
// hits, and the list of line filters. It decides nothing: it reports what the user does.
class SearchBar : public QWidget {
    Q_OBJECT

  public:
    explicit SearchBar(QWidget* parent = nullptr);

    QLineEdit& field() { return *field_; }
    QPushButton& previousButton() { return *previous_; }
    QPushButton& nextButton() { return *next_; }
    QLabel& hitsLabel() { return *hits_; }
    QComboBox& filterList() { return *filters_; }

    // Ctrl+F: the focus goes to the field, its text selected for a new search.
    void focusField();

  signals:
    void textEdited(const QString& text);
    void nextWanted();     // Enter in the field, or the button
    void previousWanted(); // Shift+Enter in the field, or the button
    void filterChosen(int choice);
    void leaveWanted(); // Escape in the field: back to the lines

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* field_;
    QPushButton* previous_;
    QPushButton* next_;
    QLabel* hits_;
    QComboBox* filters_;
};

} // namespace tradorel::ui
