#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace tradorel::ui {

// The name-edit window: a small tool window titled with the category's caption, showing the
// ID, Nom VO and Nom VF of one line, with "OK" and "Annuler". It decides nothing: it reports
// the buttons and the close box, and the name editor closes it.
class EditDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 140; // the whole window, its small title bar included

    EditDialog(const QString& caption, const QString& id, const QString& nomVo,
               const QString& nomVf, bool okEnabled, QWidget* parent);

    QLineEdit& idField() { return *id_; }
    QLineEdit& nomVoField() { return *nomVo_; }
    QLineEdit& nomVfField() { return *nomVf_; }
    QPushButton& okButton() { return *ok_; }
    QPushButton& cancelButton() { return *cancel_; }
    // Adds, under the buttons, a read-only pane "Suggestions" (the dialog grows by its height);
    // Ctrl+1 to Ctrl+5 then emit suggestionChosen(0 to 4).
    void offerSuggestions();
    QTextBrowser* suggestionsPane() { return suggestions_; }

  signals:
    void okClicked();
    void cancelClicked();                  // "Annuler" or the Escape key
    void closeRequested();                 // the close box
    void suggestionChosen(int suggestion); // Ctrl+1 to Ctrl+5, from 0

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLineEdit* id_;
    QLineEdit* nomVo_;
    QLineEdit* nomVf_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QTextBrowser* suggestions_ = nullptr;
};

} // namespace tradorel::ui
