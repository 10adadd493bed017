// Opens the real main window offscreen, loads real plugins through a scripted prompter and
// saves pictures of what a user would see:
//   main-filled.png  the main window on its fullest tab
//   main-sorted.png  the same tab sorted by "Nom VO"
//   edit-dialog.png  the name-edit dialog over the main window
//   text-window.png  the text window on a book with a stored French translation
// and, at 1600 x 1000:
//   wide-columns.png the names sharing the width, long names cut with their tooltip, the counts
//   search.png       a search over every tab, its hit selected, lines filtered to those to do
//   help-window.png  the user guide in its own window, over the main window
//
//   tradorel_screenshots <output folder> [plugin for the main window] [plugin to edit]

#include "../ScriptedPrompter.h"
#include "app/ProgramDirectory.h"
#include "app/StartUp.h"
#include "format/Cp1252.h"
#include "support/DatBuilder.h"
#include "support/PluginBuilder.h"
#include "translation/LineContext.h"
#include "translation/LongText.h"
#include "translation/TextEntries.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <iostream>
#include <string_view>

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

// The line of `category` with the longest Nom VO.
int longestNameLine(ui::MainWindow& window, int category) {
    const TranslationList& rows = window.panel().model(category).rows();
    int longest = 0;
    for (std::size_t line = 0; line < rows.size(); ++line) {
        if (rows[line].nomVo.size() > rows[static_cast<std::size_t>(longest)].nomVo.size()) {
            longest = static_cast<int>(line);
        }
    }
    return longest;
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

// The screen as the user would see it: every visible window, the popups above the main one.
QImage screenPicture(ui::MainWindow& window) {
    QTest::qWait(100); // the status bar's counts and their layout come a moment later
    const QRect area = window.frameGeometry();
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawPixmap(window.geometry().topLeft() - area.topLeft(), window.grab());
    for (QWidget* popup : {static_cast<QWidget*>(window.nameEditor().dialog()),
                           static_cast<QWidget*>(window.textTranslator().window()),
                           static_cast<QWidget*>(window.helpWindow())}) {
        if (popup == nullptr || !popup->isVisible()) {
            continue;
        }
        // Offscreen windows have no title bar: draw a plain one with the popup's title.
        const QPoint at = popup->geometry().topLeft() - area.topLeft();
        const QRect bar(at.x(), at.y() - 22, popup->width(), 22);
        painter.fillRect(bar, QColor(0x3c, 0x6e, 0xb4));
        painter.setPen(Qt::white);
        painter.drawText(bar.adjusted(6, 0, 0, 0), Qt::AlignVCenter, popup->windowTitle());
        painter.drawPixmap(at, popup->grab());
        painter.setPen(Qt::black);
        painter.drawRect(bar.united(QRect(at, popup->size())).adjusted(0, 0, -1, -1));
    }
    return picture;
}

// A French translation of the book "The Book of Secrets", its markup and line breaks kept.
constexpr std::string_view kSecretsId = "AB_bk_Secrets";
constexpr std::string_view kSecretsTranslation =
    "<DIV ALIGN=\"CENTER\"><FONT COLOR=\"000000\" SIZE=\"3\" FACE=\"Magic Cards\"><BR>\r\n"
    "« Deux hommes ne peuvent garder un secret que si l'un d'eux est mort. »<BR>\r\n"
    "<DIV ALIGN=\"LEFT\"><BR>\r\n"
    "Ah oui, nous avons tous entendu ce dicton. Un cliché, n'est-ce pas ? Cela ne veut pas dire "
    "qu'il soit faux. Les secrets peuvent valoir leur pesant d'or s'ils sont bien employés. "
    "Parfois, les secrets sont plus précieux que l'or, et les partager peut coûter la vie. La "
    "sagesse consiste à savoir quand les partager, et quand s'en abstenir. Souvenez-vous que les "
    "morts ne racontent pas d'histoires. Si vous voulez vivre pour raconter la vôtre, prenez "
    "garde à qui vous la confiez.<BR>\r\n"
    "<BR>\r\n"
    "Il existe bien des sortes de secrets : ceux que tout le monde connaît, ceux que seul un petit "
    "cercle connaît, ceux qu'une seule personne connaît, et ceux que nul ne connaît. La maîtresse "
    "des secrets sait vite reconnaître de quelle sorte est un secret, et en tirer avantage. "
    "Gardez tous vos secrets près de vous, car même ceux que l'on croit connus de tous ne le sont "
    "pas forcément : quel riche noble sait que sa fidèle épouse partage la couche de son rival ? "
    "Sa maisonnée le sait peut-être, mais qui oserait braver la colère de son seigneur ? Tels "
    "sont le prix et le pouvoir des secrets ; apprenez à les manier.<BR>\r\n"
    "<BR>\r\n"
    "Certains secrets se découvrent en écoutant et en observant, d'autres doivent être traqués, "
    "pour qui sait ce qu'il cherche. La Tisseuse jette son filet étroit et large, sensible à la "
    "moindre vibration, prête à bondir sur tout secret pris dans ses mailles. Il faut prendre "
    "soin en jetant la toile : trop grande, et de plus grands prédateurs pourraient s'abattre. "
    "Trop petite, et même les plus grands secrets pourraient vous échapper. La fileuse "
    "inexpérimentée tisse une petite toile et n'attrape que les secrets les plus évidents, mais "
    "reste prudente quand elle dépense cette monnaie. Il n'y a qu'une seule chance : échouez, et "
    "cela pourrait vous coûter la vie. Ne cherchez pas la notoriété ; seule notre Dame Méphala "
    "connaît le nom des vrais maîtres des secrets. Ceux qui se font connaître ne restent guère "
    "longtemps dans le monde des vivants ; ils ne sont que des notes en bas de page du livre des "
    "secrets -- un avertissement pour ceux qui parlent trop. Surveillez vos amis de près ; celle "
    "qui dit ses secrets n'a plus de pouvoir. Une fois donnés, ils ne peuvent jamais être "
    "repris.<BR>\r\n"
    "<BR>\r\n"
    "Allez, jetez votre toile, mais n'oubliez jamais que vos fils ne sont pas les seuls. Prenez "
    "garde où vous mettez les pieds, de peur que vos secrets ne deviennent ceux d'un autre.<BR>";

// Puts the translation of the book first in the home's book text dictionary.
void storeBookTranslation(const AppState& state) {
    const auto dictionary = state.paths.dataFile("Txtbookdata.dat");
    std::string original;
    for (const Row& row : state.plugin.lists[6]) {
        if (row.id == kSecretsId) {
            original = longText(state.plugin.store, row.recordNumber, "TEXT").value_or("");
        }
    }
    std::error_code absent;
    const std::string shipped =
        std::filesystem::exists(dictionary, absent) ? test::readFile(dictionary) : std::string();
    test::DatBuilder entry;
    entry.triple(kSecretsId, original, utf8ToCp1252(kSecretsTranslation).value_or(""));
    test::writeFile(dictionary, entry.bytes() + shipped);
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
    if (argc < 2 || std::string_view(argv[1]).starts_with('-')) {
        std::cerr << "usage: tradorel_screenshots <output folder> [plugin] [plugin to edit]\n";
        return argc < 2 ? 2 : 0;
    }
    const std::filesystem::path output = argv[1];
    const std::filesystem::path shown =
        argc > 2 ? std::filesystem::path(argv[2]) : test::corpusDir() / "oaab__OAAB_Data.esm";
    const std::filesystem::path edited = argc > 3
                                             ? std::filesystem::path(argv[3])
                                             : test::corpusDir() / "rfuzzo__Ashlander_Crafting.esp";
    const std::filesystem::path books = test::corpusDir() / "oaab__OAAB_Add_BookChanges.esp";
    std::filesystem::create_directories(output);

    // A home of its own with the shipped dictionaries, so that nothing of the build changes.
    test::TempDir home;
    std::filesystem::copy(programDirectory() / "data", home / "data");
    std::filesystem::create_directories(home / "dataextra");
    std::error_code noGuide;
    std::filesystem::copy_file(programDirectory() / "Tradorel.html", home / "Tradorel.html",
                               noGuide);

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

    load(window, prompter, books);
    storeBookTranslation(state);
    window.panel().tabs().setCurrentIndex(6);
    window.menus().textWindows[0]->trigger();
    ui::TextWindow* texts = window.textTranslator().window();
    if (texts == nullptr) {
        std::cerr << "the text window did not open\n";
        return 1;
    }
    const QAbstractItemModel& ids = *texts->idList().model();
    for (int line = 0; line < ids.rowCount(); ++line) {
        if (ids.index(line, 0).data().toString().toStdString() == kSecretsId) {
            texts->selectLine(line);
        }
    }
    ok = save(screenPicture(window), output / "text-window.png") && ok;
    window.textTranslator().close();

    // The wide window: the main plugin again, on its fullest tab, its longest name selected.
    window.resize(1600, 1000);
    load(window, prompter, shown);
    const int wideTab = fullestTab(window);
    window.panel().tabs().setCurrentIndex(wideTab);
    window.panel().view(wideTab).selectLine(longestNameLine(window, wideTab));
    ok = save(screenPicture(window), output / "wide-columns.png") && ok;

    window.searchBar().filterList().setCurrentIndex(1); // "Non traduites"
    QTest::keyClicks(&window.searchBar().field(), QStringLiteral("guar"));
    QTest::keyClick(&window.searchBar().field(), Qt::Key_Return);
    QTest::keyClick(&window.searchBar().field(), Qt::Key_Return);
    ok = save(screenPicture(window), output / "search.png") && ok;

    window.menus().help->trigger();
    if (window.helpWindow() == nullptr) {
        std::cerr << "the help window did not open\n";
        return 1;
    }
    window.helpWindow()->move(window.frameGeometry().center() -
                              window.helpWindow()->rect().center());
    window.helpWindow()->searchField().setText(QStringLiteral("master"));
    ok = save(screenPicture(window), output / "help-window.png") && ok;
    window.helpWindow()->close();

    // At 1600 x 1000, the text window over a book, then over a line of dialogue with its context.
    load(window, prompter, books);
    window.menus().textWindows[0]->trigger();
    texts = window.textTranslator().window();
    if (texts == nullptr) {
        std::cerr << "the text window did not open\n";
        return 1;
    }
    texts->resize(1400, 820);
    texts->move(window.geometry().center() - texts->rect().center());
    for (int line = 0; line < texts->idList().model()->rowCount(); ++line) {
        if (texts->idList().model()->index(line, 0).data().toString().toStdString() == kSecretsId) {
            texts->selectLine(line);
        }
    }
    ok = save(screenPicture(window), output / "text-window-book.png") && ok;
    window.textTranslator().close();

    // The first plugin of the corpus with lines of dialogue; the line with the most conditions.
    for (const auto& candidate : std::filesystem::directory_iterator(test::corpusDir())) {
        load(window, prompter, candidate.path());
        const LongTextKind& dialogue = longTextKind(TextEntries::Responses);
        const std::vector<TextEntry> lines = textEntriesOf(state, dialogue);
        if (lines.empty() || state.plugin.store.isMaster) {
            continue;
        }
        const PluginNames names(state);
        std::size_t richest = 0;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (lineContext(state, names, lines[line]).size() >
                lineContext(state, names, lines[richest]).size()) {
                richest = line;
            }
        }
        window.menus().textWindows[5]->trigger();
        texts = window.textTranslator().window();
        if (texts == nullptr) {
            continue;
        }
        texts->resize(1400, 820);
        texts->move(window.geometry().center() - texts->rect().center());
        texts->selectLine(static_cast<int>(richest));
        std::cout << "dialogue of " << candidate.path().filename().string() << '\n';
        ok = save(screenPicture(window), output / "text-window-dialogue.png") && ok;
        window.textTranslator().close();
        break;
    }
    return ok ? 0 : 1;
}
