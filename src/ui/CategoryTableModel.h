#pragma once

#include "translation/Row.h"

#include <QAbstractTableModel>

namespace tradorel::ui {

// The four columns of one category's translation list: "F", "ID", "Nom VO", "Nom VF".
//
// The model shows its own copy of the list, taken on the window thread when no task runs, so
// that a task may change the list while the view keeps drawing; the window reloads it once the
// task has ended, and after a sort or an edit.
class CategoryTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kColumnCount = 4;

    explicit CategoryTableModel(const TranslationList& source, QObject* parent = nullptr);

    // Copies the whole list again; views are reset once, not row by row.
    void reload();
    // Shows `rows`, a copy of the list made elsewhere; `rows` gets the lines shown before.
    void replaceRows(TranslationList& rows);
    // Copies one row again.
    void reloadRow(int row);
    // The row shown on line `line`, or nothing.
    const Row* rowAt(int line) const;
    // Every row shown.
    const TranslationList& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    const TranslationList& source_;
    TranslationList rows_;
};

} // namespace tradorel::ui
