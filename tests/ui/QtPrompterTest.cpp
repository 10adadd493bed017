/*
 * Puts up the real modal dialogs of ui::QtPrompter and checks both what they show and what the
 * prompter returns. A modal dialog holds its caller until it is closed, so a timer started
 * beforehand fires inside the dialog's event loop, copies the properties of the active modal
 * widget and closes it. Two tests call the prompter from a std::async thread while the test's own
 * thread keeps serving events; the others call it straight from the window thread. The checks then
 * read the copies, not the dialog.
 */
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace tradorel::test {
namespace {

// Answers the next message box shown on the window thread, after checking what it says.
class BoxAnswerer {
  public:
    // The timer is a member, so ticks stop when the answerer is destroyed: it has to be created
    // before the prompter is called and outlive that call.
    explicit BoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Null while no modal widget is up, or when it is not a message box; the next tick, 10
            // ms later, looks again.
            if (box == nullptr) {
                return;
            }
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            format = box->textFormat();
            buttons = box->standardButtons();
            for (QAbstractButton* shown : box->buttons()) {
                // Texts are appended while the other fields are overwritten, so one answerer
                // serves one box if buttonTexts is to be compared.
                buttonTexts << shown->text();
            }
            // QMessageBox::button gives null for a button the box lacks, so button_ has to be one
            // that the prompter offers.
            box->button(button_)->click();
        });
        timer_.start(10);
    }

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts;

  private:
    QMessageBox::StandardButton button_;
    QTimer timer_;
};

TEST(QtPrompter, AQuestionFromTheTaskThreadIsAskedOnTheWindowThreadAndAnswered) {
    ui::QtPrompter prompter;
    BoxAnswerer answerer(QMessageBox::Yes);
    std::future<bool> answer = std::async(std::launch::async, [&] {
        return prompter.ask("QUESTION", "ECRASER\rmod.esp", ui::MessageIcon::Question);
    });
    // Calling get() at once would block the thread that has to show the box. The wait serves
    // events instead, polling the future with a zero timeout for at most 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    EXPECT_TRUE(answer.get());
    EXPECT_EQ(answerer.title, "QUESTION");
    // The carriage return passed to ask has become a line feed in the box.
    EXPECT_EQ(answerer.text, "ECRASER\nmod.esp");
    EXPECT_EQ(answerer.icon, QMessageBox::Question);
    EXPECT_EQ(answerer.buttons, QMessageBox::Yes | QMessageBox::No);
    // Qt's own texts are French, as in the program.
    EXPECT_EQ(answerer.buttonTexts, (QStringList{"&Oui", "&Non"}));
}

TEST(QtPrompter, AStopMessageHasTheCriticalIconAndOneButton) {
    ui::QtPrompter prompter;
    BoxAnswerer answerer(QMessageBox::Ok);
    prompter.tell("INFORMATION", "NOM VIDE TRADUCTION NON AUTORISEE.", ui::MessageIcon::Stop);
    EXPECT_EQ(answerer.title, "INFORMATION");
    EXPECT_EQ(answerer.icon, QMessageBox::Critical);
    EXPECT_EQ(answerer.buttons, QMessageBox::Ok);
}

// A book's tags in a question are shown as they are written, not read as markup.
TEST(QtPrompter, TextsAreShownAsPlainText) {
    ui::QtPrompter prompter;
    {
        // The block ends this answerer's timer before the next one starts, so two timers never
        // compete for a box.
        BoxAnswerer answerer(QMessageBox::No);
        EXPECT_FALSE(prompter.ask("AVERTISSEMENT", "BALISES DIFFERENTES : <BR> en trop",
                                  ui::MessageIcon::Warning));
        EXPECT_EQ(answerer.format, Qt::PlainText);
        EXPECT_EQ(answerer.text, "BALISES DIFFERENTES : <BR> en trop");
    }
    BoxAnswerer told(QMessageBox::Ok);
    prompter.tell("INFORMATION", "<DIV ALIGN>", ui::MessageIcon::Information);
    EXPECT_EQ(told.format, Qt::PlainText);
}

// The file dialogs start in the given folder with the one filter, and a cancel gives nothing.
TEST(QtPrompter, FileDialogsShowTheirTitleFolderAndFilters) {
    ui::QtPrompter prompter;
    QString title;
    QString folder;
    QStringList filters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString cancel;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            mode = dialog->acceptMode();
            if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
                cancel = box->button(QDialogButtonBox::Cancel)->text();
            }
            // Rejecting is the cancel, which has to come back to the asking thread as an empty
            // path.
            dialog->reject();
        }
    });
    answerer.start(10);
    const std::filesystem::path start = std::filesystem::temp_directory_path();
    auto chosen = std::async(std::launch::async, [&] {
        return prompter.chooseFileToSave(
            {"Fichier ESP a sauvegarder", start, "Plugins (*.esp *.esm);;ESP (*.esp)"});
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return chosen.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    EXPECT_TRUE(chosen.get().empty());
    EXPECT_EQ(title, "Fichier ESP a sauvegarder");
    EXPECT_EQ(folder.toStdString(), start.string());
    // The single filter string is split at ";;" into two name filters.
    EXPECT_EQ(filters, (QStringList{"Plugins (*.esp *.esm)", "ESP (*.esp)"}));
    EXPECT_EQ(cancel, "Annuler"); // Qt's own texts are French, as in the program
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
}

} // namespace
} // namespace tradorel::test
