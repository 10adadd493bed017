#pragma once

#include <QLabel>

namespace tradorel::ui {

// A status field whose text, when longer than the field, is cut in the middle ("Fichier :
// Tamriel_…_Data.esp"), so that both ends of a file name stay readable.
class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    // What the field shows of its text.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tradorel::ui
