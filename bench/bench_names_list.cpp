// The names-list commands as the user meets them: a list of 10,000 people opened into and saved from the
// main window.
#include "app/app.h"
#include "app/file_types.h"
#include "main_window/data_win.h"
#include "names_list/names_file.h"
#include "toolkit/seams.h"

#include <QApplication>
#include <QFile>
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
    void memory() {
        QFile status(QStringLiteral("/proc/self/status"));
        QVERIFY(status.open(QIODevice::ReadOnly));
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                qInfo("peak memory with 10,000 people listed: %s", line.mid(6).trimmed().constData());
    }

    // "Save Names...": the list written back to its file.
    void save() {
        bool saved = false;
        QBENCHMARK {
            saved = app_->saveNames(path_);
        }
        QVERIFY(saved);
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
