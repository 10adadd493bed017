/*
 * Sets up the application and its state, then shows the main window and runs the event loop until
 * it ends.
 */
#include "core/AppState.h"
#include "core/HeapTuning.h"
#include "core/ProgramDirectory.h"
#include "core/StartUp.h"
#include "ui/MainWindow.h"
#include "ui/QtFrench.h"
#include "ui/QtPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    tradorel::restartWithHugePageHeap(argv);
    QApplication application(argc, argv);
    tradorel::ui::installQtFrench(application);
    tradorel::AppState state;
    tradorel::startUp(state, tradorel::programDirectory());

    // State and prompter are declared before the window that uses them, so they are destroyed
    // after it.
    tradorel::ui::QtPrompter prompter;
    tradorel::ui::MainWindow window(state, prompter);
    prompter.setWindow(&window);
    window.show();
    return application.exec();
}
