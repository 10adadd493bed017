#pragma once

#include "translation/MasterRule.h"
#include "ui/ElidedLabel.h"

#include <QLabel>
#include <QStatusBar>
#include <array>

namespace tradorel::ui {

// The fields of the main window's status bar: field 0 names the current file (a quarter of the
// first width, cut in the middle when too long, the whole path as its tooltip), field 1 shows
// the progress of the tasks, then the counts of the current tab and of the plugin, and "Master :
// lecture seule" (or "Master : modifiable" when changing masters is allowed) while a master file
// is loaded.
class StatusFields {
  public:
    StatusFields(QStatusBar& bar, int windowWidth);

    QLabel& field(int field) { return *fields_[static_cast<std::size_t>(field)]; }
    QLabel& counts() { return *counts_; }
    QLabel& readOnly() { return *readOnly_; }

    // Field 0 or 1.
    void show(int field, const QString& text);
    // The whole path behind field 0; none when empty.
    void setFilePath(const QString& path);
    void showMaster(Loaded loaded);

  private:
    std::array<QLabel*, 2> fields_{};
    QLabel* counts_;
    QLabel* readOnly_;
};

} // namespace tradorel::ui
