/*
 * Resolves and prepares the home folders, starts the state from them, then shows the window and
 * runs Qt's event loop.
 */
#include "app/AppState.h"
#include "app/Home.h"
#include "app/ProgramDirectory.h"
#include "app/StartUp.h"
#include "catalogue/Messages.h"
#include "ui/MainWindow.h"
#include "ui/QtFrench.h"
#include "ui/QtPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tradorel::ui::installQtFrench(application);
    const tradorel::HomePaths home = tradorel::resolveHomePaths(
        tradorel::programDirectory(), tradorel::userFoldersFromEnvironment());
    // A failure doesn't stop the start: it is kept until the window is shown, then told.
    const auto homeFailure = tradorel::prepareHome(home);
    tradorel::AppState state;
    tradorel::startUp(state, home);

    // Window and prompter need each other, so the prompter is built first and given its window
    // afterwards.
    tradorel::ui::QtPrompter prompter;
    tradorel::ui::MainWindow window(state, prompter);
    prompter.setWindow(&window);
    window.show();
    if (homeFailure) {
        prompter.tell(tradorel::message::kInformationTitle, tradorel::userMessage(*homeFailure),
                      tradorel::ui::MessageIcon::Stop);
    }
    return application.exec();
}
