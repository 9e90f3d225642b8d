/*
 * Drives the names-list window through its menu commands and its widgets, as a user would, and
 * checks the rows shown, the window's name, path and changed labels, and the files on disk. Every
 * dialog, question, message and today's date goes through seams() replaced with lambdas in init:
 * they count each call, take queued answers, and record what the person would be told. init builds
 * a fresh App and opens the window for every slot, and cleanup marks the list unchanged, closes
 * the window and resets the seams so no question is left pending. rowsOf and clickCell read and
 * click the Listbox by row and column, and typeTwoPeople fills it with the two people most slots
 * begin from.
 */
#include "app/app.h"
#include "app/file_types.h"
#include "main_window/data_win.h"
#include "names_list/legacy_names.h"
#include "test_support.h"
#include "toolkit/seams.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// A fixed "today", which init feeds to the date seam, so that the days-of-life figure checked
// below has one expected value.
const QDate today(2024, 3, 7);

// Joins each row's three cells as "first|last|birthday", the same form as the expected lists in
// the slots.
QStringList rowsOf(dataWIn* window) {
    QStringList rows;
    const Listbox* list = window->Listbox2();
    for (int row = 0; row < list->ListCount(); ++row)
        rows << list->Cell(row, 0) + u'|' + list->Cell(row, 1) + u'|' + list->Cell(row, 2);
    return rows;
}

// The rectangle is the row's rectangle cut to the column's header section, so the click lands in
// the cell asked for and not at the row's left edge.
void clickCell(Listbox* list, int row, int column, bool twice = false) {
    QRect cell = list->visualItemRect(list->topLevelItem(row));
    cell.setLeft(list->header()->sectionPosition(column));
    cell.setWidth(list->header()->sectionSize(column));
    // A double click is sent after a single click, so the cell is current before the editor is
    // asked for.
    if (twice) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
}

} // namespace

// Each slot starts from a new App and window made by init, and all dialogs go through the seams,
// so no real dialog opens.
class NamesListTest : public QObject {
    Q_OBJECT
    IsolatedHome home_;
    App* app_ = nullptr;
    QString folder_;
    // What the person answers, and what they were asked.
    QList<Answer> answers_;
    // Counts every question asked, including ones about something other than saving changes, which
    // get Cancel without taking a queued answer.
    int questions_ = 0;
    // What the save and open dialogs return; an empty string stands for a cancelled dialog.
    QString saveAnswer_, openAnswer_;
    // Counts of save and open dialogs shown, to tell a save in place from one through Save As.
    int saveDialogs_ = 0, openDialogs_ = 0;
    // Every message the person would be told, in order.
    QStringList told_;

    // The window is reached through its instance each time, since it is the object init opens and
    // cleanup closes.
    dataWIn* window() { return dataWIn::instance(); }

    // A list of two people as the user would have typed them, not yet saved.
    void typeTwoPeople() {
        dataWIn* w = window();
        // Day and month are set once; the second person takes only a new year, so both birthdays
        // fall on 5 March: 1970-03-05 and 1981-03-05.
        app_->dayOfBirth = 5;
        app_->monthOfBirth = 3;
        app_->yearOfBirth = 1970;
        w->bioName()->setText("Anna");
        w->bioLastName()->setText("Zoë");
        w->addButton_Action();
        app_->yearOfBirth = 1981;
        w->bioName()->setText("Bo");
        w->bioLastName()->setText("");
        w->addButton_Action();
    }

    // The list's name, path and changed state are held as the text of three window widgets, so a
    // slot sets them here to stand for a list already saved or opened.
    void setList(const QString& name, const QString& path, const QString& changed) {
        window()->nameList()->setText(name);
        window()->fullPath()->setText(path);
        window()->isListChanged()->setText(changed);
    }

private slots:
    // File types are set up once for all slots, since the Save As test reads the text filter from
    // them.
    void initTestCase() { FileTypes::Initialize(); }

    void init() {
        folder_ = home_.path() + "/Documents";
        app_ = new App();
        ApplicationAddMenuHandlers();
        // Event_Open opens the names-list window, which the last line of init waits to see
        // exposed.
        app_->Event_Open();
        answers_.clear();
        questions_ = saveDialogs_ = openDialogs_ = 0;
        saveAnswer_.clear();
        openAnswer_.clear();
        told_.clear();
        seams().today = [] { return today; };
        // Only the save-changes question takes a queued answer; any other question is answered
        // Cancel, and an empty queue answers Cancel as well.
        seams().askYesNoCancel = [this](QWidget*, const QString& text) {
            ++questions_;
            if (text != "Do you want to save changes made to the Names list?") return Answer::Cancel;
            return answers_.isEmpty() ? Answer::Cancel : answers_.takeFirst();
        };
        seams().saveFile = [this](QWidget*, const QString& title, const QString&, const QString& filters) {
            ++saveDialogs_;
            // A save dialog with the wrong title or without the all-files filter returns nothing,
            // so a wrong dialog shows up as a cancelled save.
            if (!filters.endsWith("All files (*)") || title != "Save the list names") return QString();
            return saveAnswer_;
        };
        seams().openFile = [this](QWidget*, const QString& title, const QString& folder, const QString&) {
            ++openDialogs_;
            // The open dialog must start in the Documents folder and carry the expected title, or
            // it is treated as cancelled.
            if (title != "Select a Orvanta name list file" || folder != folder_) return QString();
            return openAnswer_;
        };
        seams().tell = [this](QWidget*, const QString& text) { told_ << text; };
        QVERIFY(exposed(window()));
    }

    void cleanup() {
        if (dataWIn* w = dataWIn::openInstance()) {
            // Marking the list unchanged first lets the window close without asking about saving.
            w->isListChanged()->setText("no");
            w->close();
        }
        // Deferred deletes run before the App is deleted, so the window is gone before the objects
        // it uses.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetSeams();
        delete app_;
    }

    void addAndDelete() {
        dataWIn* w = window();
        QCOMPARE(w->isListChanged()->text(), QString("no"));
        typeTwoPeople();
        QCOMPARE(rowsOf(w), (QStringList{"Anna|Zoë|1970-03-05", "Bo||1981-03-05"}));
        QCOMPARE(w->isListChanged()->text(), QString("yes"));

        // "Delete" with no row selected does nothing.
        QVERIFY(!w->delButton()->isEnabled());
        // Pressing Delete while nothing is picked must not remove a row.
        w->delButton_Action();
        QCOMPARE(rowsOf(w).size(), 2);

        // Clicking a cell picks the person and enables Delete.
        clickCell(w->Listbox2(), 0, 0);
        QVERIFY(w->delButton()->isEnabled());
        // The label is reset so the following check sees the deletion itself set it to "yes".
        w->isListChanged()->setText("no");
        QTest::mouseClick(w->delButton(), Qt::LeftButton);
        QCOMPARE(rowsOf(w), QStringList{"Bo||1981-03-05"});
        QCOMPARE(w->isListChanged()->text(), QString("yes"));
        // Nobody is picked after a deletion, so a second press cannot remove someone the fields do not show.
        QCOMPARE(w->Listbox2()->ListIndex(), -1);
        QVERIFY(!w->delButton()->isEnabled());
        QTest::mouseClick(w->delButton(), Qt::LeftButton);
        QCOMPARE(rowsOf(w), QStringList{"Bo||1981-03-05"});

        clickCell(w->Listbox2(), 0, 1);
        QTest::mouseClick(w->delButton(), Qt::LeftButton);
        QVERIFY(rowsOf(w).isEmpty());
        // With no file behind the list, emptying it leaves nothing unsaved.
        QCOMPARE(w->isListChanged()->text(), QString("no")); // an emptied list has nothing to save
        QVERIFY(!w->delButton()->isEnabled());
    }

    // Once the list has a file, emptying it is a change, since the file on disk still holds the
    // people.
    void emptyingAListWithAFileIsAChange() {
        dataWIn* w = window();
        typeTwoPeople();
        saveAnswer_ = folder_ + "/two.txt";
        // Save As gives the list a file, so the deletions below are measured against a saved list.
        QVERIFY(app_->HandleMenu("FileSaveNamesAs"));
        for (int i = 0; i < 2; ++i) {
            clickCell(w->Listbox2(), 0, 0);
            QTest::mouseClick(w->delButton(), Qt::LeftButton);
        }
        QVERIFY(rowsOf(w).isEmpty());
        QCOMPARE(w->isListChanged()->text(), QString("yes")); // the file still holds both
        answers_ << Answer::Yes;
        QVERIFY(app_->HandleMenu("FileNewNamesList"));
        // Yes to the save question writes the emptied list, leaving the header only, before the
        // new list is made.
        QCOMPARE(readBytes(saveAnswer_), QByteArray("# Orvanta's names: two.txt\n#\n"));
    }

    // A tab or line break would split the person's line in the file, a NUL make a file that cannot be opened.
    void tabsAndLineBreaksInNamesBecomeBlanksControlsGo() {
        dataWIn* w = window();
        app_->dayOfBirth = 1;
        app_->monthOfBirth = 2;
        app_->yearOfBirth = 1990;
        w->bioName()->setText("Ann\tMarie");
        // The explicit length keeps the NUL in the pasted text; the NUL and the escape are
        // removed, not turned into blanks.
        w->bioLastName()->setText(QString::fromUtf8("Sm\0ith\x1b", 7)); // as a paste would
        QCOMPARE(w->bioLastName()->text(), QString("Smith"));
        QCOMPARE(app_->bioNameLast, QString("Smith"));
        w->addButton_Action();
        QCOMPARE(rowsOf(w), QStringList{"Ann Marie|Smith|1990-02-01"});
        // Reset so the edit below is seen to mark the list changed.
        w->isListChanged()->setText("no");
        // A cell set directly stands for an in-place edit: the line break becomes a blank and the
        // DEL character is removed.
        w->Listbox2()->topLevelItem(0)->setText(1, "Lee\nSm\x7fith"); // as an edit would
        QCOMPARE(w->isListChanged()->text(), QString("yes"));
        QCOMPARE(w->Listbox2()->Cell(0, 1), QString("Lee Smith"));
    }

    // No real name is longer than a few hundred characters; a longer one would make the list, the fields and
    // the chart slow to draw. The bound counts characters, and a cut never leaves half a surrogate pair,
    // which would be saved as "?".
    void namesKeepAtMostAThousandCharacters_data() {
        // Each row pairs the text typed with what the fields, the App's values and an edited cell
        // must keep.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString kichi = QStringLiteral("\U00020BB7");
        const QString cake = QStringLiteral("\U0001F382");
        // 5,000 letters are cut to the first 1,000.
        QTest::newRow("5,000 letters") << QString(5000, u'a') << QString(1000, u'a');
        QTest::newRow("600 emoji") << cake.repeated(600) << cake.repeated(600);
        QTest::newRow("600 kichi") << kichi.repeated(600) << kichi.repeated(600);
        // 1,001 kichi are 2,002 UTF-16 units; the cut keeps 1,000 whole characters, 2,000 units.
        QTest::newRow("1,001 kichi") << kichi.repeated(1001) << kichi.repeated(1000);
        // 999 letters and one kichi make 1,000 characters, so the cake and the "b" after it are
        // cut and the cut falls between two surrogate pairs.
        QTest::newRow("cut between pairs")
            << QString(999, u'a') + kichi + cake + "b" << QString(999, u'a') + kichi;
    }
    void namesKeepAtMostAThousandCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        dataWIn* w = window();
        w->bioName()->setText(typed);
        w->bioLastName()->setText(typed);
        QCOMPARE(w->bioName()->text(), kept);
        QCOMPARE(w->bioLastName()->text(), kept);
        QCOMPARE(app_->bioName, kept);
        QCOMPARE(app_->bioNameLast, kept);
        // typeTwoPeople adds rows so that the cell edit below has a row to go into.
        typeTwoPeople();
        w->Listbox2()->topLevelItem(0)->setText(1, typed); // as a pasted edit would
        QCOMPARE(w->Listbox2()->Cell(0, 1), kept);
    }

    // A list holding a name longer than any real one is refused, saying where: it is not cut, and the list
    // shown stays as it was.
    void aListWithAnOverlongNameIsRefused() {
        dataWIn* w = window();
        typeTwoPeople();
        // The list on screen is marked as a saved, unchanged file, so opening another asks nothing
        // and only the refusal is seen.
        setList("list.txt", folder_ + "/list.txt", "no");
        const QStringList typed = rowsOf(w);
        openAnswer_ = folder_ + "/long.txt";
        // The long name is on the fourth line of the file: two header lines, then Anna.
        QVERIFY(writeBytes(openAnswer_, "# Orvanta's names: long.txt\n#\nAnna\tSmith\t1970-03-05\n" +
                                            QByteArray(7'000'000, 'x') + "\tJones\t1965-11-12\n"));
        QVERIFY(app_->HandleMenu("FileOpenNames"));
        QCOMPARE(told_,
                 QStringList{QString("The names list \"%1\" could not be opened: line 4 holds a name of "
                                     "more than 1,000 characters, and a name may have at most 1,000.")
                                 .arg(apart(openAnswer_))});
        // The refused file changes neither the rows nor the list's name and path.
        QCOMPARE(rowsOf(w), typed);
        QCOMPARE(w->nameList()->text(), QString("list.txt"));
        QCOMPARE(w->fullPath()->text(), folder_ + "/list.txt");

        told_.clear();
        QVERIFY(writeBytes(legacyNamesPath(),
                           "Anna\t5\t3\t1970\r" + QByteArray(2'000'000, 'x') + "\t1\t2\t70\r"));
        QVERIFY(app_->HandleMenu("FileImportNames"));
        QCOMPARE(told_,
                 QStringList{QString("The names file \"%1\" of the earlier version could not be read: line "
                                     "2 holds a name of more than 1,000 characters, and a name may have at "
                                     "most 1,000.")
                                 .arg(apart(legacyNamesPath()))});
        QCOMPARE(rowsOf(w), typed);
        QCOMPARE(w->nameList()->text(), QString("list.txt"));
    }

    // A click copies the picked person into the fields and the App's date values without marking
    // the list changed.
    void clickTakesThePersonOver() {
        dataWIn* w = window();
        typeTwoPeople();
        w->bioName()->clear();
        w->isListChanged()->setText("no");
        // Row 1 is Bo; clicking his birthday cell picks him just as a name cell would.
        clickCell(w->Listbox2(), 1, 2);
        QCOMPARE(w->bioName()->text(), QString("Bo"));
        QCOMPARE(w->bioLastName()->text(), QString());
        QCOMPARE(app_->yearOfBirth, 1981);
        QCOMPARE(app_->monthOfBirth, 3);
        QCOMPARE(app_->dayOfBirth, 5);
        // The long date follows the current locale's long format, so the check holds in any
        // locale.
        QCOMPARE(w->birthDateLong()->text(), QLocale().toString(QDate(1981, 3, 5), QLocale::LongFormat));
        // The fixed today makes the count the days from 1981-03-05 to 2024-03-07.
        QCOMPARE(app_->daysOfLife, QDate(1981, 3, 5).daysTo(today));
        QVERIFY(w->goBtn()->isEnabled());
        // The two labels must read "1" and "2", the row and the column of the cell clicked.
        QCOMPARE(w->LabelX()->text(), QString("1"));
        QCOMPARE(w->LabelY()->text(), QString("2"));
        QCOMPARE(w->isListChanged()->text(), QString("no")); // a click changes nothing in the list
    }

    void doubleClickEditsOnlyANameCell() {
        dataWIn* w = window();
        typeTwoPeople();
        w->isListChanged()->setText("no");
        Listbox* list = w->Listbox2();

        // The in-place editor is a visible QLineEdit in the viewport; hidden ones left from
        // earlier edits are skipped.
        auto openEditor = [list] {
            for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>())
                if (editor->isVisible()) return editor;
            return static_cast<QLineEdit*>(nullptr);
        };
        // A double click on the birthday cell must open no editor.
        clickCell(list, 0, 2, true);
        QVERIFY(!openEditor()); // the birthday is not edited in place

        // A double click on Bo's last name opens an editor on that cell.
        clickCell(list, 1, 1, true);
        QLineEdit* editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(list->currentIndex().column(), 1);
        editor->setText("Berg");
        QTest::keyClick(editor, Qt::Key_Return);
        SETTLED_COMPARE(list->Cell(1, 1), QString("Berg")); // the editor commits from the event loop
        QCOMPARE(w->isListChanged()->text(), QString("yes"));
        QCOMPARE(list->Cell(1, 0), QString("Bo"));
    }

    // The first save has no file and goes through the dialog; the second goes to the same file
    // without asking.
    void saveAsThenSaveGoesToTheChosenFile() {
        dataWIn* w = window();
        typeTwoPeople();
        saveAnswer_ = folder_ + "/family.txt";
        // FileSaveNames on a list without a file opens the save dialog, counted here.
        QVERIFY(app_->HandleMenu("FileSaveNames")); // a list without a file saves through Save As
        QCOMPARE(saveDialogs_, 1);
        QCOMPARE(
            readBytes(saveAnswer_),
            QByteArray("# Orvanta's names: family.txt\n#\nAnna\tZo\xc3\xab\t1970-03-05\nBo\t\t1981-03-05\n"));
        QCOMPARE(w->nameList()->text(), QString("family.txt"));
        QCOMPARE(w->fullPath()->text(), saveAnswer_);
        QCOMPARE(w->isListChanged()->text(), QString("no"));
        // The App's ok value records that the save went through.
        QCOMPARE(app_->ok, QString("true"));

        // Removing a row directly changes the list, so the next save has something new to write.
        w->Listbox2()->RemoveRow(1);
        QVERIFY(app_->HandleMenu("FileSaveNames"));
        QCOMPARE(saveDialogs_, 1); // in place now
        QCOMPARE(readBytes(saveAnswer_),
                 QByteArray("# Orvanta's names: family.txt\n#\nAnna\tZo\xc3\xab\t1970-03-05\n"));
    }

    // With the dialog's answer left empty the save is cancelled: ok turns "false" and the list
    // keeps its name and its change.
    void cancelledSaveAsChangesNothing() {
        dataWIn* w = window();
        typeTwoPeople();
        QVERIFY(app_->HandleMenu("FileSaveNamesAs"));
        QCOMPARE(saveDialogs_, 1);
        QCOMPARE(app_->ok, QString("false"));
        QCOMPARE(w->nameList()->text(), QString("Untitled"));
        QCOMPARE(w->isListChanged()->text(), QString("yes"));
    }

    // New, Open and Import: the question, where the list is saved, and whether the command then runs.
    void replacingCommands_data() {
        // Each row describes the list before the command, the answer to the save question, the
        // save dialog's answer, where a save must land, and whether the command must then run.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasPath");
        QTest::addColumn<int>("answer");      // -1: no question expected
        QTest::addColumn<QString>("saveAs");  // the save dialog's answer: "" cancels, "bad" cannot be written
        QTest::addColumn<QString>("savedTo"); // "in place", "save as" or ""
        QTest::addColumn<bool>("ran");
        // Answers are stored as ints in the table and turned back into Answer in the test body.
        const int yes = int(Answer::Yes), no = int(Answer::No), cancel = int(Answer::Cancel);
        // The same eight cases run for each of the three commands, 24 rows in all.
        for (const char* command : {"FileNewNamesList", "FileOpenNames", "FileImportNames"}) {
            const QString c = command;
            QTest::addRow("%s unchanged", command) << c << "no"
                                                   << "list.txt" << true << -1 << ""
                                                   << "" << true;
            QTest::addRow("%s No", command) << c << "yes"
                                            << "list.txt" << true << no << ""
                                            << "" << true;
            QTest::addRow("%s Cancel", command) << c << "yes"
                                                << "list.txt" << true << cancel << ""
                                                << "" << false;
            QTest::addRow("%s Yes in place", command) << c << "yes"
                                                      << "list.txt" << true << yes << ""
                                                      << "in place" << true;
            QTest::addRow("%s Yes, no file, chosen", command) << c << "yes"
                                                              << "Untitled" << false << yes << "chosen.txt"
                                                              << "save as" << true;
            QTest::addRow("%s Yes, no file, cancelled", command) << c << "yes"
                                                                 << "Untitled" << false << yes << ""
                                                                 << "" << false;
            // A list named as the earlier version's import goes through Save As even with a path
            // set, and is saved to the chosen file, not its own path.
            QTest::addRow("%s Yes, imported list", command) << c << "yes"
                                                            << "OrvantaNames" << true << yes << "chosen.txt"
                                                            << "save as" << true;
            // A save that cannot be written stops the command just as a cancelled dialog does.
            QTest::addRow("%s Yes, save fails", command) << c << "yes"
                                                         << "Untitled" << false << yes << "bad"
                                                         << "" << false;
        }
    }
    void replacingCommands() {
        QFETCH(QString, command);
        QFETCH(QString, changed);
        QFETCH(QString, name);
        QFETCH(bool, hasPath);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(QString, savedTo);
        QFETCH(bool, ran);

        // What each command brings when it runs: an empty list, an opened file, the earlier version's names.
        const QString opened = folder_ + "/opened.txt";
        // The file the open dialog returns, with one person, so a run of FileOpenNames can be told
        // from the others.
        QVERIFY(writeBytes(opened, "# Orvanta's names: opened.txt\n#\nCara\tDahl\t1999-12-31\n"));
        // The earlier version's file with one person: name Dino, day 1, month 2, year 1960.
        QVERIFY(writeBytes(legacyNamesPath(), "Dino\t1\t2\t1960\r"));
        openAnswer_ = opened;

        dataWIn* w = window();
        typeTwoPeople();
        const QString ownFile = folder_ + "/list.txt";
        // Both possible targets are removed first, so their existence afterwards shows where a
        // save went.
        QFile::remove(ownFile);
        const QString chosen = folder_ + "/chosen.txt";
        QFile::remove(chosen);
        // An Untitled list has no path; the others have their own file path.
        setList(name, hasPath ? ownFile : QString(), changed);
        if (answer >= 0) answers_ << Answer(answer);
        // An empty answer cancels the dialog; any other answer, "bad" included, starts as the
        // chosen file.
        saveAnswer_ = saveAs.isEmpty() ? QString() : chosen;
        // For "bad" the chosen path lies under a plain file, so the save fails and tells one
        // message.
        if (saveAs == "bad") {
            QVERIFY(writeBytes(home_.path() + "/blocker", "x"));
            saveAnswer_ = home_.path() + "/blocker/x.txt"; // its folder is a file
        }

        // HandleMenu is expected to return true for each of these commands, whatever the outcome.
        QVERIFY(app_->HandleMenu(command));

        // A question is expected only when the list was changed.
        QCOMPARE(questions_, answer >= 0 ? 1 : 0);
        QCOMPARE(QFile::exists(ownFile), savedTo == "in place");
        QCOMPARE(QFile::exists(chosen), savedTo == "save as");
        if (saveAs == "bad") QCOMPARE(told_.size(), 1);
        const QStringList typed{"Anna|Zoë|1970-03-05", "Bo||1981-03-05"};
        // A command that did not run leaves the typed list, its name and its changed mark as they
        // were.
        if (!ran) {
            QCOMPARE(rowsOf(w), typed);
            QCOMPARE(w->isListChanged()->text(), QString("yes"));
            QCOMPARE(w->nameList()->text(), name);
            return;
        }
        // A command that ran leaves the list unchanged, whether the old one was saved or dropped.
        QCOMPARE(w->isListChanged()->text(), QString("no"));
        if (command == "FileNewNamesList") {
            QVERIFY(rowsOf(w).isEmpty());
            QCOMPARE(w->nameList()->text(), QString("Untitled"));
            QCOMPARE(w->fullPath()->text(), QString());
        } else if (command == "FileOpenNames") {
            QCOMPARE(rowsOf(w), QStringList{"Cara|Dahl|1999-12-31"});
            QCOMPARE(w->nameList()->text(), QString("opened.txt"));
            QCOMPARE(w->fullPath()->text(), opened);
        } else {
            // The imported line gives "Dino||1960-02-01": no last name, and the birthday made from
            // year, month and day.
            QCOMPARE(rowsOf(w), QStringList{"Dino||1960-02-01"});
            QCOMPARE(w->nameList()->text(), QString("OrvantaNames"));
            QCOMPARE(w->fullPath()->text(), QString()); // an imported list has no file yet
        }
    }

    void openingAnUnreadableFileKeepsTheList() {
        dataWIn* w = window();
        typeTwoPeople();
        setList("list.txt", folder_ + "/list.txt", "no");
        // The folder path is given as the answer, so the reader fails on a folder and tells one
        // message naming it.
        openAnswer_ = folder_; // a folder cannot be read as a names list
        QVERIFY(app_->HandleMenu("FileOpenNames"));
        QCOMPARE(told_.size(), 1);
        QVERIFY(told_.first().contains(folder_));
        QCOMPARE(rowsOf(w).size(), 2);
        QCOMPARE(w->nameList()->text(), QString("list.txt"));
    }

    // The import must fail the same way when the file is absent and when only a link to nothing
    // stands there.
    void importWithoutTheFileSaysSo_data() {
        QTest::addColumn<bool>("danglingLink");
        QTest::newRow("no file") << false;
        QTest::newRow("a link to nothing") << true;
    }
    void importWithoutTheFileSaysSo() {
        QFETCH(bool, danglingLink);
        const QString path = legacyNamesPath();
        QFile::remove(path);
        if (danglingLink) {
            // The folder of the import path is made first so the link can be created in it.
            QDir().mkpath(QFileInfo(path).path());
            QVERIFY(QFile::link(home_.path() + "/gone", path));
        }
        dataWIn* w = window();
        typeTwoPeople();
        const QStringList typed = rowsOf(w);
        setList("list.txt", "/somewhere/list.txt", "yes");
        // The list is marked changed, so the import first asks; No skips the save and lets the
        // import look for its file.
        answers_ << Answer::No;
        QVERIFY(app_->HandleMenu("FileImportNames"));
        // The message names the folder it looked in, set apart.
        QCOMPARE(told_, QStringList{QString("There is no names file of the earlier version to import. "
                                            "Orvanta looked for \"%1\".")
                                        .arg(apart(home_.configFolder() + "/OrvantaNames"))});
        QCOMPARE(rowsOf(w), typed);
        QCOMPARE(w->nameList()->text(), QString("list.txt"));
        QCOMPARE(w->fullPath()->text(), QString("/somewhere/list.txt"));
        QCOMPARE(w->isListChanged()->text(), QString("yes"));
        // The link is removed so it does not remain in the home folder the slots share.
        QFile::remove(path);
    }

    // A list saved, replaced by a new list and opened again shows the same rows, unchanged.
    void savedListOpensTheSame() {
        dataWIn* w = window();
        typeTwoPeople();
        const QStringList typed = rowsOf(w);
        saveAnswer_ = folder_ + "/round trip.txt";
        QVERIFY(app_->HandleMenu("FileSaveNamesAs"));
        // FileNewNamesList asks nothing here, since the save left the list unchanged.
        QVERIFY(app_->HandleMenu("FileNewNamesList"));
        QVERIFY(rowsOf(w).isEmpty());
        openAnswer_ = saveAnswer_;
        QVERIFY(app_->HandleMenu("FileOpenNames"));
        QCOMPARE(rowsOf(w), typed);
        QCOMPARE(w->isListChanged()->text(), QString("no"));
    }

    // Hebrew and Arabic written correctly hold U+200E, U+200F and U+061C: a list holding them is saved as it
    // was opened, and a person picked brings them into the fields.
    void marksInNamesAreKept() {
        // The file is opened, two people are picked to check the fields, and the list is saved
        // back over the same file.
        dataWIn* w = window();
        openAnswer_ = folder_ + "/marks.txt";
        const QByteArray bytes =
            "# Orvanta's names: marks.txt\n#\n"
            "\xd7\x90\xd7\x91\xd7\x99\xe2\x80\x8f\t\xd7\x9b\xd7\x94\xd7\x9f\t1970-03-05\n"
            "\xe2\x80\x8e"
            "Anna\t\xd8\x9c\xd8\xb3\xd9\x85\xd9\x8a\xd8\xb1\t1965-11-12\n";
        // Written with CR LF, so that the save is seen to write the file anew.
        QVERIFY(writeBytes(openAnswer_, QByteArray(bytes).replace("\n", "\r\n")));
        // The open dialog returns the file written above, with CR LF line ends.
        QVERIFY(app_->HandleMenu("FileOpenNames"));
        // Picking the first person brings the trailing mark into the name field and the App's
        // value.
        clickCell(w->Listbox2(), 0, 0);
        QCOMPARE(w->bioName()->text(), QStringLiteral("\u05D0\u05D1\u05D9\u200F"));
        QCOMPARE(app_->bioName, QStringLiteral("\u05D0\u05D1\u05D9\u200F"));
        clickCell(w->Listbox2(), 1, 0);
        // The second person's name starts with a mark and the last name with another; both reach
        // the fields unchanged.
        QCOMPARE(w->bioName()->text(), QStringLiteral("\u200EAnna"));
        QCOMPARE(app_->bioNameLast, QStringLiteral("\u061C\u0633\u0645\u064A\u0631"));
        // The save goes in place and must give back the bytes with LF line ends, marks and all.
        QVERIFY(app_->HandleMenu("FileSaveNames"));
        QCOMPARE(readBytes(openAnswer_), bytes);
    }

    // "Friends" is saved as "Friends.txt", which the open dialog's plain-text filter shows.
    void saveAsGivesANameWithoutExtensionTheTextOne() {
        // A name typed without an extension is saved with .txt added, and the file is named that
        // way in the window and its header.
        dataWIn* w = window();
        typeTwoPeople();
        const QStringList typed = rowsOf(w);
        // A fresh subfolder keeps this slot's files apart from those left by other slots.
        QTemporaryDir folder(folder_ + "/XXXXXX");
        saveAnswer_ = folder.filePath("Friends");
        QVERIFY(app_->HandleMenu("FileSaveNamesAs"));
        QCOMPARE(app_->ok, QString("true"));
        // No file is made under the name as typed.
        QVERIFY(!QFileInfo::exists(saveAnswer_));
        const QString written = folder.filePath("Friends.txt");
        QVERIFY(readBytes(written).startsWith("# Orvanta's names: Friends.txt\n#\n"));
        QCOMPARE(w->nameList()->text(), QString("Friends.txt"));
        QCOMPARE(w->fullPath()->text(), written);

        // The first section of the text file type's filter is taken, and the patterns inside its
        // parentheses are kept.
        QString textPatterns = FileTypes::Text()->dialogFilter().section(";;", 0, 0);
        // chopped(1) drops the closing parenthesis, leaving space-separated patterns such as
        // "*.txt".
        textPatterns = textPatterns.mid(textPatterns.indexOf('(') + 1).chopped(1);
        QCOMPARE(QDir(folder.path()).entryList(textPatterns.split(' '), QDir::Files),
                 QStringList{"Friends.txt"});

        // The saved file opens again and gives the same rows.
        QVERIFY(app_->HandleMenu("FileNewNamesList"));
        openAnswer_ = written;
        QVERIFY(app_->HandleMenu("FileOpenNames"));
        QCOMPARE(rowsOf(w), typed);
    }

    // The save dialog asks nothing: replacing a file that is there is asked here, once, whether the name was
    // typed with its extension or the extension was added, with the name set apart. What is there but is not
    // a file is refused at once, with no question before the message.
    void asksOnceBeforeReplacing_data() {
        // Each row sets what stands at the path, the name typed in the dialog, the name on disk,
        // the answer, and whether the file must be replaced.
        QTest::addColumn<QString>("kind"); // what is there: a file, or a node as nodeKind names it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        // "Friends" typed gives "Friends.txt" on disk, the extension added, and the question is
        // about "Friends.txt".
        const QString friends = QStringLiteral("Friends.txt");
        const QString file = QStringLiteral("file");
        QTest::newRow("extension added, yes") << file << "Friends" << friends << int(Answer::Yes) << true;
        QTest::newRow("extension added, no") << file << "Friends" << friends << int(Answer::No) << false;
        QTest::newRow("extension added, cancel")
            << file << "Friends" << friends << int(Answer::Cancel) << false;
        QTest::newRow("typed with its extension, yes")
            << file << friends << friends << int(Answer::Yes) << true;
        QTest::newRow("typed with its extension, no")
            << file << friends << friends << int(Answer::No) << false;
        const QString override = QStringLiteral("Bob\u202Eevil.txt");
        QTest::newRow("a right-to-left override, yes")
            << file << override << override << int(Answer::Yes) << true;
        QTest::newRow("a right-to-left override, cancel")
            << file << override << override << int(Answer::Cancel) << false;
        // The file the link leads to is replaced, the link kept.
        QTest::newRow("a link to a file, yes")
            << "link to file" << friends << friends << int(Answer::Yes) << true;
        QTest::newRow("a link to a file, no")
            << "link to file" << friends << friends << int(Answer::No) << false;
        const QString pipe = QStringLiteral("pipe.txt");
        QTest::newRow("a pipe") << "pipe" << pipe << pipe << int(Answer::Yes) << false;
        QTest::newRow("a pipe, extension added") << "pipe"
                                                 << "pipe" << pipe << int(Answer::Yes) << false;
        QTest::newRow("a link to a pipe") << "link to pipe" << pipe << pipe << int(Answer::Yes) << false;
        QTest::newRow("a socket") << "socket" << friends << friends << int(Answer::Yes) << false;
        QTest::newRow("a link to a device")
            << "link to character device" << friends << friends << int(Answer::Yes) << false;
        QTest::newRow("a folder, extension added") << "folder"
                                                   << "dir"
                                                   << "dir.txt" << int(Answer::Yes) << false;
    }

    // A local seam replaces the init one to record every question and give the row's answer to
    // each.
    void asksOnceBeforeReplacing() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QTemporaryDir folder(folder_ + "/XXXXXX");
        const QString existing = folder.filePath(file);
        // A link to a file counts as a file: the question is asked and Yes replaces the target.
        const bool aFile = kind == "file" || kind == "link to file";
        if (kind == "file") {
            QVERIFY(writeBytes(existing, "kept\n"));
        } else if (kind == "link to file") {
            QVERIFY(writeBytes(existing + ".target", "kept\n"));
            QVERIFY(QFile::link(existing + ".target", existing));
        } else {
            QVERIFY(kind == "folder" ? QDir().mkdir(existing) : makeNode(existing, kind));
        }
        // The entries are taken before the save, to show afterwards that nothing was added,
        // removed or turned into another kind.
        const QStringList before = entriesOf(folder.path());
        QStringList asked;
        // The lambda captures by reference, so it must not outlive this slot; cleanup resets the
        // seams before the next slot.
        seams().askYesNoCancel = [&](QWidget*, const QString& text) {
            asked << text;
            return Answer(answer);
        };
        dataWIn* w = window();
        typeTwoPeople();
        // The dialog answers with the name as typed, the extension still to be added where
        // missing.
        saveAnswer_ = folder.filePath(typed);
        QVERIFY(app_->HandleMenu("FileSaveNamesAs"));
        QCOMPARE(app_->ok, QString(replaced ? "true" : "false"));
        QCOMPARE(w->nameList()->text(), replaced ? file : QString("Untitled"));
        QCOMPARE(w->isListChanged()->text(), QString(replaced ? "no" : "yes"));
        // The same entries are left whether or not the save went through.
        QCOMPARE(entriesOf(folder.path()), before);
        QCOMPARE(nodeKind(existing), kind);
        // For a node that is not a file, no question is asked and one message says why, naming the
        // path set apart.
        if (!aFile) {
            QCOMPARE(asked, QStringList());
            QCOMPARE(told_, QStringList{"The names list could not be saved to \"" + apart(existing) +
                                        "\": it is " + (kind == "folder" ? "a folder." : "not a file.")});
            return;
        }
        // Exactly one question is asked, naming the file set apart.
        QCOMPARE(asked, QStringList{'"' + apart(file) + "\" already exists. Do you want to replace it?"});
        QVERIFY(told_.isEmpty());
        // The file's name is kept in it without its direction controls.
        const QByteArray header = "# Orvanta's names: " + QString(file).remove(QChar(0x202E)).toUtf8() + '\n';
        QCOMPARE(readBytes(existing).startsWith(header), replaced);
        if (!replaced) QCOMPARE(readBytes(existing), QByteArray("kept\n"));
    }

    // Each close or quit while the list is changed asks once, and only No lets the window go.
    void closingWithUnsavedChangesAsksFirst() {
        dataWIn* w = window();
        typeTwoPeople();
        answers_ << Answer::Cancel;
        // close() returns false when Cancel is answered, and the window stays open.
        QVERIFY(!w->close());
        QCOMPARE(questions_, 1);
        QCOMPARE(dataWIn::openInstance(), w);

        answers_ << Answer::Cancel;
        // Quit is refused the same way and returns false.
        QVERIFY(!app_->Quit());
        QCOMPARE(questions_, 2);
        QVERIFY(w->isVisible());

        // Yes with a cancelled Save As keeps the window too.
        answers_ << Answer::Yes;
        // Yes asks for a save; the save dialog's empty answer cancels it and the window stays.
        QVERIFY(!w->close());
        QCOMPARE(saveDialogs_, 1);

        // No drops the changes, Quit returns true and the window is gone.
        answers_ << Answer::No;
        QVERIFY(app_->Quit());
        QCOMPARE(dataWIn::openInstance(), nullptr);
    }

    void aNameBeingEditedIsNotLost() {
        dataWIn* w = window();
        typeTwoPeople();
        saveAnswer_ = folder_ + "/edited.txt";
        QVERIFY(app_->HandleMenu("FileSaveNamesAs"));
        QCOMPARE(w->isListChanged()->text(), QString("no"));

        // Typing into a name cell, then quitting before the edit was ended: the question comes, and Yes
        // saves what was typed.
        w->Listbox2_DoubleClick(0, 0);
        // The visible editor is the one opened by the double click above.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : w->Listbox2()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        QVERIFY(editor);
        editor->setText("Annabel");
        answers_ << Answer::Yes;
        // Yes to the one question saves the list, with the open edit's text, before quitting.
        QVERIFY(app_->Quit());
        QCOMPARE(questions_, 1);
        // The file holds the edited first name in place of Anna.
        QVERIFY(readBytes(saveAnswer_).contains("Annabel\tZo"));
    }
};

// QTEST_MAIN creates the application object that the window's widgets need.
QTEST_MAIN(NamesListTest)
#include "tst_names_list.moc"
