#include "names_list/legacy_names.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestLegacyNames : public QObject {
    Q_OBJECT
private slots:
    void birthdayText_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("text");
        QTest::newRow("one-digit day and month") << "5"
                                                 << "3"
                                                 << "1970"
                                                 << "1970-03-05";
        QTest::newRow("two-digit day and month") << "31"
                                                 << "12"
                                                 << "1970"
                                                 << "1970-12-31";
        QTest::newRow("leading zeros kept") << "05"
                                            << "03"
                                            << "1970"
                                            << "1970-03-05";
        QTest::newRow("long day keeps its last two") << "123"
                                                     << "3"
                                                     << "1970"
                                                     << "1970-03-23";
        QTest::newRow("two-digit year") << "5"
                                        << "3"
                                        << "70"
                                        << "1970-03-05";
        QTest::newRow("one-digit year") << "5"
                                        << "3"
                                        << "5"
                                        << "1905-03-05";
        QTest::newRow("three-digit year as it stands") << "5"
                                                       << "3"
                                                       << "970"
                                                       << "970-03-05";
        QTest::newRow("year not digits as it stands") << "5"
                                                      << "3"
                                                      << "7a"
                                                      << "7a-03-05";
        QTest::newRow("blanks not removed") << " 5"
                                            << "3"
                                            << "1970"
                                            << "1970-03- 5";
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "-0-0";
    }
    void birthdayText() {
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, text);
        QCOMPARE(legacyBirthdayText(day, month, year), text);
    }

    void parsesLines() {
        const QStringList lines{"Anna\t5\t3\t1970",
                                "Bob\t12\t11\t1965",
                                "Mary Ann Smith\t1\t2\t1980\tfifth field",
                                "",
                                "Only a name",
                                QString::fromUtf8("José\t05\t03\t70")};
        QCOMPARE(rows(parseLegacyNames(lines)),
                 (QStringList{"Anna||1970-03-05", "Bob||1965-11-12", "Mary Ann Smith||1980-02-01",
                              "Only a name||-0-0", QString::fromUtf8("José||1970-03-05")}));
    }

    // A control character in a name made a saved list that could not be opened again.
    void controlCharactersNeverEnterAName() {
        IsolatedHome home;
        QDir().mkpath(home.configFolder());
        QVERIFY(
            writeBytes(legacyNamesPath(),
                       QByteArray("An\0na\t5\t3\t1970\nB\x01ob\x7f\t1\t2\t1980\nCy\t2\t1\0\t1990\n", 43)));
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(rows(read.people), (QStringList{"Anna||1970-03-05", "Bob||1980-02-01", "Cy||1990-1-02"}));
        const QString list = home.path() + "/list.txt";
        QVERIFY(writeNamesFile(list, "list.txt", read.people, nullptr));
        const NamesFileResult reopened = readNamesFile(list);
        QVERIFY2(reopened.ok, qPrintable(reopened.error));
        QCOMPARE(reopened.people, read.people);
    }

    // The most people it imports are saved as a names list that opens again.
    void largestImportOpensAgainOnceSaved() {
        IsolatedHome home;
        QDir().mkpath(home.configFolder());
        QByteArray bytes;
        for (qsizetype i = 0; i < maxListPeople; ++i)
            bytes += "J\xe9r\xf4me\t1\t2\t70\n";
        QVERIFY(writeBytes(legacyNamesPath(), bytes));
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(read.people.size(), maxListPeople);
        const QString list = home.path() + "/list.txt";
        QString error;
        QVERIFY2(writeNamesFile(list, "list.txt", read.people, &error), qPrintable(error));
        QCOMPARE(readNamesFile(list).people, read.people);

        QVERIFY(writeBytes(legacyNamesPath(), bytes + "One too many\t1\t2\t1970\n"));
        QCOMPARE(readLegacyNames(legacyNamesPath()).status, LegacyNamesResult::Status::Unreadable);
    }

    void readsTheFileInThePreferencesFolder() {
        IsolatedHome home;
        QCOMPARE(legacyNamesPath(), home.configFolder() + "/OrvantaNames");
        QDir().mkpath(home.configFolder());
        // The earlier version wrote CR line ends and Mac text.
        QVERIFY(writeBytes(legacyNamesPath(), "Anna\t5\t3\t1970\rJos\xe9\t31\t12\t1969\r"));
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(read.status, LegacyNamesResult::Status::Read);
        QCOMPARE(rows(read.people), (QStringList{"Anna||1970-03-05", QString::fromUtf8("José||1969-12-31")}));
    }

    void missingFileIsNothingToImport() {
        IsolatedHome home;
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(read.status, LegacyNamesResult::Status::Missing);
        QVERIFY(read.people.isEmpty());
        QVERIFY(read.error.isEmpty());
    }

    void emptyFileGivesNoPeople() {
        IsolatedHome home;
        QDir().mkpath(home.configFolder());
        QVERIFY(writeBytes(legacyNamesPath(), ""));
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(read.status, LegacyNamesResult::Status::Read);
        QVERIFY(read.people.isEmpty());
    }

    void unreadableFileSaysWhichAndWhy() {
        IsolatedHome home;
        QDir().mkpath(legacyNamesPath()); // a folder where the file should be
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(read.status, LegacyNamesResult::Status::Unreadable);
        QVERIFY2(read.error.contains(legacyNamesPath()), qPrintable(read.error));
    }
};

QTEST_APPLESS_MAIN(TestLegacyNames)
#include "tst_legacy_names.moc"
