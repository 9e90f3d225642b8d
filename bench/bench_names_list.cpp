// The names-list commands as the user meets them: a list of 10,000 people opened into and saved from the
// main window, and the largest list the program opens.
#include "app/app.h"
#include "app/file_types.h"
#include "bench_support.h"
#include "main_window/data_win.h"
#include "names_list/names_file.h"
#include "toolkit/seams.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class BenchNamesList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/.local/share").toUtf8());
        FileTypes::Initialize();
        path_ = home_.filePath("Friends.txt");
        QList<Person> people;
        for (int i = 0; i < 10000; ++i)
            people << Person{QStringLiteral("First %1").arg(i), QStringLiteral("Last %1").arg(i),
                             QStringLiteral("19%1-03-05").arg(i % 100, 2, 10, QLatin1Char('0'))};
        QVERIFY(writeNamesFile(path_, "Friends.txt", people, nullptr));
        app_ = new App();
        app_->Event_Open();
        seams().openFile = [this](QWidget*, const QString&, const QString&, const QString&) { return path_; };
        QVERIFY(dataWIn::instance());
    }

    void cleanupTestCase() {
        delete dataWIn::openInstance();
        delete app_;
    }

    // "Open Names...": reading the file and filling the list.
    void open() {
        QBENCHMARK {
            app_->loadNames();
        }
        QCOMPARE(dataWIn::instance()->Listbox2()->ListCount(), 10000);
    }

    // The whole program's peak memory with the list open (the target is 80 MB).
    void memory() { qInfo("peak memory with 10,000 people listed: %s", peakMemory().constData()); }

    // "Save Names...": the list written back to its file.
    void save() {
        bool saved = false;
        QBENCHMARK {
            saved = app_->saveNames(path_);
        }
        QVERIFY(saved);
    }

    void largestList_data() {
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("nameLength"); // of the first and of the last name
        QTest::newRow("50,000 people") << int(maxListPeople) << 77;
        QTest::newRow("4,160 people with names of 1,000 letters") << 4160 << int(maxNameLength);
    }

    // The largest lists that open: as many people as a list may hold, or names as long as they may be,
    // filling the 8 MB a names-list file may take, in letters of one byte, which take the most memory once
    // read. The whole program's peak opening the list, then saving it (the target is 100 MB for each). Run
    // each row alone for its own figures (bench_names_list "largestList:50,000 people"): memory an earlier
    // row freed stays with the program.
    void largestList() {
        QFETCH(int, people);
        QFETCH(int, nameLength);
        const QString largest = home_.filePath("Largest.txt");
        {
            // Written a line at a time, so that making the file leaves the program's memory as it was.
            QFile file(largest);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("# Orvanta's names: Largest.txt\n#\n");
            for (int i = 0; i < people; ++i) {
                const QString first = QStringLiteral("First %1 ").arg(i).leftJustified(nameLength, u'a');
                const QString last = QStringLiteral("Last %1 ").arg(i).leftJustified(nameLength, u'b');
                file.write((first + u'\t' + last + QStringLiteral("\t1970-03-05\n")).toLatin1());
            }
        }
        qInfo("file of %lld bytes (at most %lld)", QFileInfo(largest).size(), namesListFileBounds.bytes);
        seams().openFile = [largest](QWidget*, const QString&, const QString&, const QString&) {
            return largest;
        };
        dataWIn::instance()->Listbox2()->DeleteAllRows();
        resetPeakMemory();
        app_->loadNames();
        QCOMPARE(dataWIn::instance()->Listbox2()->ListCount(), people);
        qInfo("peak memory opening: %s", peakMemory().constData());
        resetPeakMemory();
        QVERIFY(app_->saveNames(largest));
        qInfo("peak memory saving: %s", peakMemory().constData());
    }

private:
    QTemporaryDir home_;
    QString path_;
    App* app_ = nullptr;
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ORVANTA_OFFSCREEN);
    QApplication application(argc, argv);
    BenchNamesList bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_names_list.moc"
