/*
 * Loads Qt's French catalogue and installs it for the whole application.
 */
#include "ui/QtFrench.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace tradorel::ui {

bool installQtFrench(QCoreApplication& application) {
    // installTranslator takes no ownership, so the application is the parent that keeps it alive.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace tradorel::ui
