#include "app/app.h"
#include "app/file_types.h"
#include "app/menu.h"
#include "app/startup.h"
#include "chart/bio_win.h"
#include "colour_settings/colors_win.h"
#include "main_window/data_win.h"
#include "test_support.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class TestApp : public QObject {
    Q_OBJECT
    IsolatedHome home;

private slots:
    void newAppHoldsInitialValues() {
        App app;
        QCOMPARE(App::instance(), &app);
        for (qint64* value : app.preferenceValues())
            QCOMPARE(*value, 0);
        QCOMPARE(app.dayOfBirth + app.monthOfBirth + app.yearOfBirth, 0);
        QCOMPARE(app.dayOfCalc + app.monthOfCalc + app.yearOfCalc + app.daysOfLife + app.maxDaysInMonth, 0);
        QVERIFY(app.bioName.isEmpty() && app.bioNameLast.isEmpty());
        QCOMPARE(app.ok, QString("true"));
        QCOMPARE(app.monthNames, QStringList(13));
    }

    void menuItems_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("separator");
        const struct {
            const char *menu, *name, *text, *shortcut;
            bool separator;
        } rows[] = {
            {"UntitledMenu2", "newBio", "Orvanta dates...", "Ctrl+N", false},
            {"UntitledMenu2", "FileNewNamesList", "New Names list", "Ctrl+Shift+N", false},
            {"UntitledMenu2", "UntitledSeparator", "-", "", true},
            {"UntitledMenu2", "FileOpenNames", "Open Names...", "Ctrl+O", false},
            {"UntitledMenu2", "FileImportNames", "Import Names from Orvanta v1.8x...", "", false},
            {"UntitledMenu2", "UntitledSeparator0", "-", "", true},
            {"UntitledMenu2", "FileSaveNames", "Save Names...", "Ctrl+S", false},
            {"UntitledMenu2", "FileSaveNamesAs", "Save Names as....", "Ctrl+Shift+S", false},
            {"UntitledMenu2", "UntitledSeparator1", "-", "", true},
            {"UntitledMenu2", "colors", "Color settings...", "Ctrl+K", false},
            {"UntitledMenu2", "FileQuit", "Quit", "Ctrl+Q", false},
            {"UntitledMenu2", "About", "About Orvanta", "", false},
            {"UntitledMenu2", "UntitledMenu7", "", "", false},
            {"UntitledMenu0", "EditUndo", "Undo", "Ctrl+Z", false},
            {"UntitledMenu0", "UntitledMenu1", "-", "", true},
            {"UntitledMenu0", "EditCut", "Cut", "Ctrl+X", false},
            {"UntitledMenu0", "EditCopy", "Copy", "Ctrl+C", false},
            {"UntitledMenu0", "EditPaste", "Paste", "Ctrl+V", false},
            {"UntitledMenu0", "EditClear", "Clear", "", false},
            {"UntitledMenu0", "UntitledMenu6", "", "", false},
            {"UntitledMenu0", "UntitledMenu5", "", "", false},
            {"Info", "HelpSomeinformations", "Some informations ...", "", false},
        };
        QHash<QString, int> positions;
        for (const auto& row : rows) {
            const int position = positions[row.menu]++;
            QTest::newRow(row.name) << row.menu << position << row.name << QString::fromUtf8(row.text)
                                    << row.shortcut << row.separator;
        }
    }
    void menuItems() {
        QFETCH(QString, menu);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(bool, separator);
        QMenu* parent = Menu::instance()->Child(menu);
        QVERIFY(parent);
        QAction* action = parent->actions().value(position);
        QVERIFY(action);
        QCOMPARE(action->objectName(), name);
        QCOMPARE(action->isSeparator(), separator);
        if (!separator) QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QCOMPARE(Menu::instance()->item(name), action);
    }

    void separatorsAreBareLines() {
        // A separator shows a line and no caption: nothing in its row is drawn in the menu's text colour.
        for (QMenu* menu : Menu::instance()->menus()) {
            menu->popup(QPoint(0, 0));
            const QImage image = menu->grab().toImage();
            const int text = qGray(menu->palette().color(QPalette::Text).rgb());
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) continue;
                const QRect row = menu->actionGeometry(action);
                for (int y = row.top(); y <= row.bottom(); ++y)
                    for (int x = row.left(); x <= row.right(); ++x)
                        QVERIFY2(qAbs(qGray(image.pixel(x, y)) - text) > 64,
                                 qPrintable(QString("%1 at %2, %3").arg(action->objectName()).arg(x).arg(y)));
            }
            menu->hide();
        }
    }

    void menuBarHoldsFourMenus() {
        const QList<QMenu*>& menus = Menu::instance()->menus();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus[0]->title(), QString("File"));
        QCOMPARE(menus[1]->title(), QString("Edit"));
        QCOMPARE(menus[2]->title(), QString());
        QCOMPARE(menus[2]->actions().size(), 0);
        QCOMPARE(menus[3]->title(), QString("Info"));
        QCOMPARE(Menu::instance(), Menu::instance());
    }

    void plainTextFileType() {
        FileTypes::Initialize();
        const FileType* text = FileTypes::Text();
        QVERIFY(text);
        QCOMPARE(FileTypes::Text(), text);
        QCOMPARE(text->Name, QString("text/plain"));
        QCOMPARE(text->Extensions.size(), 81);
        QVERIFY(text->Extensions.endsWith(".text;.txt"));
        QCOMPARE(text->MacType, QString("TEXT"));
        QCOMPARE(text->MacCreator, QString("????"));
        QVERIFY(text->dialogFilter().startsWith("Text files (*.asc *.ascii *.bas"));
        QVERIFY(text->dialogFilter().endsWith("*.txt);;All files (*)"));
    }

    void plainTextExtensionForANameWithoutOne_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no extension") << "/home/ann/Friends"
                                      << "/home/ann/Friends.txt";
        QTest::newRow("text extension") << "/home/ann/Friends.txt"
                                        << "/home/ann/Friends.txt";
        QTest::newRow("another extension") << "/home/ann/Friends.list"
                                           << "/home/ann/Friends.list";
        QTest::newRow("dot in a folder") << "/home/ann.lee/Friends"
                                         << "/home/ann.lee/Friends.txt";
        QTest::newRow("dot before a blank") << "/home/ann/Mr. Smith"
                                            << "/home/ann/Mr. Smith.txt";
        QTest::newRow("final dot") << "/home/ann/Friends."
                                   << "/home/ann/Friends.txt";
        QTest::newRow("name only") << "Friends"
                                   << "Friends.txt";
        QTest::newRow("nothing chosen") << ""
                                        << "";
    }

    void plainTextExtensionForANameWithoutOne() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        FileTypes::Initialize();
        QCOMPARE(FileTypes::Text()->withOwnExtension(path), expected);
    }

    void startUpOpensTheMainWindowWithItsMenuBar() {
        std::unique_ptr<App> app(startApplication());
        QCOMPARE(App::instance(), app.get());
        QCOMPARE(app->monthNames[0], QString());
        QCOMPARE(app->monthNames[1], QString("January"));
        QCOMPARE(app->monthNames[12], QString("December"));
        QCOMPARE(app->winWidth, 880); // no preferences file: the defaults
        QCOMPARE(QGuiApplication::desktopFileName(), QString("org.orvanta.Orvanta")); // the installed entry

        dataWIn* main = dataWIn::openInstance();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        QCOMPARE(main->windowTitle(), QString("Orvanta"));
        QCOMPARE(main->content()->size(), QSize(640, 700));
        QStringList titles;
        for (QAction* action : main->menuBar()->actions())
            if (action->isVisible()) titles << action->text();
        QCOMPARE(titles, (QStringList{"File", "Edit", "Info"}));

        // "Orvanta dates..." brings back a main window that was closed.
        QVERIFY(main->close());
        QCOMPARE(dataWIn::openInstance(), nullptr);
        Menu::instance()->item("newBio")->trigger();
        QVERIFY(dataWIn::openInstance());
        QVERIFY(dataWIn::openInstance()->isVisible());

        // The commands are bound by their items' names.
        for (const char* item : {"newBio", "colors", "FileNewNamesList", "FileOpenNames", "FileImportNames",
                                 "FileSaveNames", "FileSaveNamesAs", "About", "HelpSomeinformations"})
            QVERIFY2(app->HasMenuHandler(item), item);
        for (const char* item : {"FileQuit", "EditCopy"})
            QVERIFY2(!app->HasMenuHandler(item), item);
        QVERIFY(!app->HandleMenu("EditCopy"));
        QVERIFY(app->HandleMenu("newBio"));

        // "Color settings..." shows the colour window on a chart window, which it opens when none is.
        QCOMPARE(bioWIn::openInstance(), nullptr);
        QVERIFY(app->HandleMenu("colors"));
        QVERIFY(colorsWin::openInstance());
        QCOMPARE(colorsWin::openInstance()->parentWidget(), bioWIn::openInstance());

        QVERIFY(app->Quit());
        QCOMPARE(dataWIn::openInstance(), nullptr);
    }
};

QTEST_MAIN(TestApp)
#include "tst_app.moc"
