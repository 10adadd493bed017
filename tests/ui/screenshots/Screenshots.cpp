// Opens the real main window offscreen, loads real plugins through a scripted prompter and
// saves pictures of what a user would see:
//   main-filled.png  the main window on its fullest tab
//   main-sorted.png  the same tab sorted by "Nom VO"
//   edit-dialog.png  the name-edit dialog over the main window
//
//   tradorel_screenshots <output folder> [plugin for the main window] [plugin to edit]

#include "../ScriptedPrompter.h"
#include "core/ProgramDirectory.h"
#include "core/StartUp.h"
#include "support/PluginBuilder.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <iostream>

namespace {

using namespace tradorel;

void load(ui::MainWindow& window, test::ScriptedPrompter& prompter,
          const std::filesystem::path& plugin) {
    prompter.nextFile(plugin);
    window.menus().load->trigger();
    window.tasks().waitForIdle();
    for (const std::string& message : prompter.messages()) {
        std::cerr << "message: " << message << '\n';
    }
}

int fullestTab(ui::MainWindow& window) {
    int fullest = 0;
    for (int category = 1; category < kCategoryCount; ++category) {
        if (window.panel().model(category).rowCount() > window.panel().model(fullest).rowCount()) {
            fullest = category;
        }
    }
    return fullest;
}

// The screen as the user would see it: every visible window, the dialog above the main one.
QImage screenPicture(ui::MainWindow& window) {
    QCoreApplication::processEvents();
    const QRect area = window.frameGeometry();
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawPixmap(window.geometry().topLeft() - area.topLeft(), window.grab());
    if (ui::EditDialog* dialog = window.nameEditor().dialog()) {
        // Offscreen windows have no title bar: draw a plain one with the dialog's title.
        const QPoint at = dialog->geometry().topLeft() - area.topLeft();
        const QRect bar(at.x(), at.y() - 22, dialog->width(), 22);
        painter.fillRect(bar, QColor(0x3c, 0x6e, 0xb4));
        painter.setPen(Qt::white);
        painter.drawText(bar.adjusted(6, 0, 0, 0), Qt::AlignVCenter, dialog->windowTitle());
        painter.drawPixmap(at, dialog->grab());
        painter.setPen(Qt::black);
        painter.drawRect(bar.united(QRect(at, dialog->size())).adjusted(0, 0, -1, -1));
    }
    return picture;
}

bool save(const QImage& picture, const std::filesystem::path& file) {
    const bool saved = picture.save(QString::fromStdString(file.string()));
    std::cout << (saved ? "wrote " : "could not write ") << file.string() << '\n';
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: tradorel_screenshots <output folder> [plugin] [plugin to edit]\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::filesystem::path shown =
        argc > 2 ? std::filesystem::path(argv[2]) : test::corpusDir() / "oaab__OAAB_Data.esm";
    const std::filesystem::path edited = argc > 3
                                             ? std::filesystem::path(argv[3])
                                             : test::corpusDir() / "rfuzzo__Ashlander_Crafting.esp";
    std::filesystem::create_directories(output);

    // A home of its own with the shipped dictionaries, so that nothing of the build changes.
    test::TempDir home;
    std::filesystem::copy(programDirectory() / "data", home / "data");
    std::filesystem::create_directories(home / "dataextra");

    AppState state;
    startUp(state, home.path());
    test::ScriptedPrompter prompter;
    ui::MainWindow window(state, prompter);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }

    load(window, prompter, shown);
    const int tab = fullestTab(window);
    window.panel().tabs().setCurrentIndex(tab);
    ui::CategoryView& view = window.panel().view(tab);
    view.selectLine(2);
    bool ok = save(screenPicture(window), output / "main-filled.png");

    QHeaderView* header = view.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 20, header->height() / 2));
    ok = save(screenPicture(window), output / "main-sorted.png") && ok;

    load(window, prompter, edited);
    const int editTab = fullestTab(window);
    window.panel().tabs().setCurrentIndex(editTab);
    ui::CategoryView& editView = window.panel().view(editTab);
    editView.selectLine(0);
    QTest::keyClick(&editView, Qt::Key_Return);
    if (window.nameEditor().dialog() == nullptr) {
        std::cerr << "the name-edit dialog did not open\n";
        return 1;
    }
    ok = save(screenPicture(window), output / "edit-dialog.png") && ok;
    window.nameEditor().close();
    return ok ? 0 : 1;
}
