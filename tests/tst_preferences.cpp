/*
 * Tests how App reads and writes its preferences file. loadPrefs reads a file of alternating
 * comment and value lines into 23 qint64 values, reached through preferenceValues, and savePrefs
 * writes them back in the layout of defaultFile. Failures are reported through the tell seam,
 * which init replaces with a lambda that collects the messages in told; cleanup puts the seams
 * back. Each test starts inside an IsolatedHome with no file, folder or ".target" sibling at the
 * preferences path.
 */
#include "app/app.h"
#include "app/preferences.h"
#include "test_support.h"
#include "toolkit/seams.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

using Values = QList<qint64>;
Q_DECLARE_METATYPE(Values)

namespace {

// Copies the values into a list so that QCOMPARE can compare them.
Values toList(const PreferenceValues& values) {
    return Values(values.begin(), values.end());
}

// These are the exact bytes savePrefs writes for the defaults, and every parse row starts from
// them. Value lines sit at positions 3, 5 and onward, giving 3 background, 4 grid, 4 for each of
// three curves and 4 window values, which is 23 in all.
const char* const defaultFile = "# Orvanta's preferences version\n"
                                "3.0\n"
                                "# background RGB color values\n"
                                "0\t0\t0\n"
                                "# gridlines RGB color values\n"
                                "128\t128\t128\t1\n"
                                "# physical biorhythm RGB color values and line thickness\n"
                                "255\t0\t0\t10\n"
                                "# emotional biorhythm RGB color values and line thickness\n"
                                "0\t200\t0\t10\n"
                                "# intellectual biorhythm RGB color values and line thickness\n"
                                "0\t0\t255\t10\n"
                                "# Window's size and position\n"
                                "60\t20\t880\t560\n"
                                "# EOF\n";

// QVERIFY returns from the function it is in, so it needs a function that returns nothing; a
// failed write still marks the test failed.
void writeAll(const QString& path, const QByteArray& bytes) {
    QVERIFY(writeBytes(path, bytes));
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
    IsolatedHome home;
    QStringList told;

private slots:
    void init() {
        told.clear();
        // Messages are collected instead of shown, so each test can compare the exact text or
        // check that there was none.
        seams().tell = [this](QWidget*, const QString& text) { told << text; };
        QFile::remove(App::preferencesPath());
        // A test can leave a folder at this path, and QFile::remove does not delete folders.
        QDir(App::preferencesPath()).removeRecursively();
        QFile::remove(App::preferencesPath() + ".target");
    }
    void cleanup() { resetSeams(); }

    void parse_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Values>("expected");
        const Values defaults = toList(defaultPreferences());
        QTest::newRow("defaults") << QByteArray(defaultFile) << defaults;
        // An empty file gives 23 zeros rather than the defaults.
        QTest::newRow("empty") << QByteArray() << Values(23, 0);

        Values tenLines = defaults;
        for (int i = 15; i < 23; ++i)
            tenLines[i] = 0;
        // The first 10 lines end with the emotional curve, so the intellectual and window values
        // (indices 15 to 22) read as 0.
        QTest::newRow("10 lines") << QByteArray(defaultFile).split('\n').mid(0, 10).join('\n') << tenLines;

        Values twoFields = defaults;
        // With only R and G given for the grid (indices 3 to 6), its blue and width (5 and 6) read
        // as 0.
        twoFields[5] = twoFields[6] = 0;
        QTest::newRow("value line with two fields")
            << QByteArray(defaultFile).replace("128\t128\t128\t1", "128\t128") << twoFields;

        Values truncated = defaults;
        // Fractions are cut toward zero: 12.9 gives 12 and -12.9 gives -12.
        truncated[0] = 12;
        truncated[1] = -12;
        QTest::newRow("12.9 and -12.9")
            << QByteArray(defaultFile).replace("0\t0\t0\n", "12.9\t-12.9\t0\n") << truncated;

        // A fifth field and extra lines after the last value are ignored.
        QTest::newRow("extra lines and fields")
            << QByteArray(defaultFile).replace("60\t20\t880\t560", "60\t20\t880\t560\t99") + "1\t2\n3\n"
            << defaults;
        QTest::newRow("CRLF") << QByteArray(defaultFile).replace("\n", "\r\n") << defaults;
        QTest::newRow("CR") << QByteArray(defaultFile).replace("\n", "\r") << defaults;
        // The version and the closing comment are not checked.
        QTest::newRow("other version and comments")
            << QByteArray(defaultFile).replace("3.0", "9.1").replace("# EOF", "whatever") << defaults;

        Values negativeFrame = defaults;
        // Negative window positions are kept as read.
        negativeFrame[19] = -300;
        negativeFrame[20] = -1200;
        QTest::newRow("negative frame")
            << QByteArray(defaultFile).replace("60\t20\t", "-300\t-1200\t") << negativeFrame;

        Values loud = defaults;
        // A colour of 300 is not clamped.
        loud[7] = 300;
        QTest::newRow("colour of 300")
            << QByteArray(defaultFile).replace("255\t0\t0\t10", "300\t0\t0\t10") << loud;

        // A missing comment line shifts everything after it: value lines fall on comment positions.
        QByteArray shifted = QByteArray(defaultFile).replace("# gridlines RGB color values\n", "");
        Values shiftedValues = defaults;
        // With the grid comment gone, the grid values fall at position 4, a comment position, and
        // "# physical…" falls at position 5, so every group after the background reads as 0.
        for (int i = 3; i < 23; ++i)
            shiftedValues[i] = 0;
        QTest::newRow("missing comment line") << shifted << shiftedValues;

        Values huge = defaults;
        // Out-of-range numbers saturate: 20 nines give the maximum, -1e400 the minimum and 1e400
        // the maximum.
        huge[0] = std::numeric_limits<qint64>::max();
        huge[1] = std::numeric_limits<qint64>::min();
        huge[2] = std::numeric_limits<qint64>::max();
        QTest::newRow("20 digits and 1e400")
            << QByteArray(defaultFile).replace("0\t0\t0\n", "99999999999999999999\t-1e400\t1e400\n") << huge;

        // This is 4 KiB of non-text bytes. The empty expected list means the values are not
        // compared; only the absence of a message is checked.
        QByteArray garbage(4096, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919) % 256);
        QTest::newRow("garbage") << garbage << Values();
    }
    void parse() {
        QFETCH(QByteArray, file);
        QFETCH(Values, expected);
        const QString path = App::preferencesPath();
        writeAll(path, file);
        App app;
        app.loadPrefs();
        Values read;
        for (qint64* value : app.preferenceValues())
            read << *value;
        // An empty expected list skips the value comparison.
        if (!expected.isEmpty()) QCOMPARE(read, expected);
        QVERIFY(told.isEmpty());
    }

    void longLineIsReadByPosition() {
        QByteArray file = QByteArray(defaultFile);
        // A 32 KiB first comment must not shift the lines after it: the grid red (7) and the last
        // window value (560) are still found.
        file.replace("# background RGB color values", QByteArray(32 * 1024, 'x'));
        file.replace("128\t128\t128\t1", "7\t128\t128\t1");
        writeAll(App::preferencesPath(), file);
        App app;
        app.loadPrefs();
        QCOMPARE(app.gridColorR, 7);
        QCOMPARE(app.winHeight, 560);
        QVERIFY(told.isEmpty());
    }

    // Read whole, a file of a gigabyte would take gigabytes of memory and seconds at every start.
    void farTooLargeFileGivesDefaultsWithMessage() {
        QFile huge(App::preferencesPath());
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // The file is grown to 1 GiB after the defaults are written, so its first lines are still
        // valid.
        QVERIFY(huge.write(defaultFile) > 0 && huge.resize(qint64(1) << 30));
        huge.close();
        App app;
        // Setting 7 first shows that loadPrefs puts the default 128 back.
        app.gridColorR = 7;
        app.loadPrefs();
        QCOMPARE(app.gridColorR, 128);
        QCOMPARE(told,
                 QStringList{QString("The preferences file \"%1\" could not be read: it is too large to "
                                     "be a preferences file.\nOrvanta starts with its default settings.")
                                 .arg(apart(App::preferencesPath()))});
        // The oversized file is left in place, not deleted or replaced.
        QCOMPARE(QFileInfo(App::preferencesPath()).size(), qint64(1) << 30); // kept for the user to look at
    }

    void missingFileGivesDefaultsAndCreatesNothing() {
        App app;
        app.bkgndColorR = 7;
        app.loadPrefs();
        // This background value started at 7, so a match shows that the defaults replaced it.
        QCOMPARE(toList(defaultPreferences()), [&] {
            Values v;
            for (qint64* value : app.preferenceValues())
                v << *value;
            return v;
        }());
        QVERIFY(!QFile::exists(App::preferencesPath()));
    }

    void writesDefaultsByteForByte() {
        // With the folder gone, savePrefs has to create it before it writes.
        QDir(home.configFolder()).removeRecursively(); // the folder is created when the file is written
        App app;
        app.setDefaults();
        app.savePrefs();
        QCOMPARE(readBytes(App::preferencesPath()), QByteArray(defaultFile));
        QVERIFY(told.isEmpty());
    }

    void otherValuesAreWrittenBackUnchanged() {
        // Values outside the usual ranges survive loading and saving, so the output matches the
        // input byte for byte.
        QByteArray file = QByteArray(defaultFile).replace("60\t20\t880\t560", "-5\t1900\t1024\t700");
        file.replace("255\t0\t0\t10", "300\t-4\t0\t99");
        writeAll(App::preferencesPath(), file);
        App app;
        app.loadPrefs();
        app.savePrefs();
        QCOMPARE(readBytes(App::preferencesPath()), file);
    }

    void unreadableFileGivesDefaultsWithMessage() {
        // A folder at the file's path makes it unreadable, and the defaults are used.
        QDir().mkpath(App::preferencesPath()); // a folder where the file should be cannot be read
        App app;
        app.loadPrefs();
        QCOMPARE(app.gridColorR, 128);
        QCOMPARE(app.winWidth, 880);
        QCOMPARE(told, QStringList{QString("The preferences file \"%1\" could not be read: it is a folder.\n"
                                           "Orvanta starts with its default settings.")
                                       .arg(apart(App::preferencesPath()))});
    }

    void neverWritesOverWhatIsNotAFile_data() { addNodeKinds(); }
    // For each node kind from addNodeKinds, savePrefs must give the not-a-file message and leave
    // the node as that kind.
    void neverWritesOverWhatIsNotAFile() {
        QFETCH(QString, kind);
        const QString path = App::preferencesPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(makeNode(path, kind));
        App app;
        app.setDefaults();
        app.savePrefs();
        QCOMPARE(told,
                 QStringList{QString("The preferences file \"%1\" could not be written: it is not a file.")
                                 .arg(apart(path))});
        QCOMPARE(nodeKind(path), kind);
        QCOMPARE(nodeKind("/dev/null"), QString("character device"));
    }

    // A file in the place of the preferences folder: the folder cannot be made, and the message names it.
    void folderThatCannotBeMadeIsNamed() {
        QDir(home.configFolder()).removeRecursively();
        QVERIFY(writeBytes(home.configFolder(), "a file where the folder should be"));
        const auto restore = qScopeGuard([this] { QFile::remove(home.configFolder()); });
        App app;
        app.setDefaults();
        app.savePrefs();
        QCOMPARE(told, QStringList{QString("The preferences file \"%1\" could not be written: there is no "
                                           "folder \"%2\".")
                                       .arg(apart(App::preferencesPath()), apart(home.configFolder()))});
    }

    void failedWriteKeepsOldFileAndTellsUser() {
        writeAll(App::preferencesPath(), defaultFile);
        App app;
        app.setDefaults();
        app.bkgndColorR = 1;
        {
            // Within this scope savePrefs is expected to fail. The checks below require the old
            // file to stay byte for byte and exactly one message to name the file.
            FileSizeLimit limit(32);
            app.savePrefs();
        }
        QCOMPARE(readBytes(App::preferencesPath()), QByteArray(defaultFile));
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains("could not be written"));
        QVERIFY(told.first().contains("Orvanta 3.prefs"));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
