#pragma once

#include <QCoreApplication>

namespace tradorel::ui {

// Qt's own texts in French: the buttons of the question boxes ("Oui", "Non"), the file dialogs.
// Read from Qt's translations folder; false when they are not installed, and the texts stay
// English.
bool installQtFrench(QCoreApplication& application);

} // namespace tradorel::ui
