#include "ui/QtFrench.h"

#include <QApplication>
#include <gtest/gtest.h>

// The window tests need a QApplication; they run offscreen unless told otherwise, with Qt's own
// texts in French as in the program.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    tradorel::ui::installQtFrench(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
