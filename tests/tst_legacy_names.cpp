/*
 * Checks how the earlier version's names file is imported. legacyBirthdayText builds a birthday
 * text from day, month and year strings. parseLegacyNames turns tab-separated lines into people.
 * readLegacyNames reads the file at legacyNamesPath and gives a status of Read, Missing or
 * Unreadable, the people and an error text. Each file test runs inside an IsolatedHome, writes raw
 * bytes with writeBytes, reads them back and compares the people flattened by rows. Two tests also
 * save the import with writeNamesFile and reopen it with readNamesFile, so whatever the import
 * lets through must survive the names list's own format.
 */
#include "names_list/legacy_names.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestLegacyNames : public QObject {
    Q_OBJECT
private slots:
    // Day and month in these rows follow one rule: a "0" is put in front and the last two
    // characters are kept. So "5" gives "05", "05" stays "05", "123" gives "23", " 5" stays " 5"
    // and "" gives "0". A year of one or two digits is moved into the 1900s ("5" gives 1905, "70"
    // gives 1970); any other year is kept as it stands.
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
        // Only a year of digits is moved into the 1900s; "7a" has two characters but stays as it
        // is.
        QTest::newRow("year not digits as it stands") << "5"
                                                      << "3"
                                                      << "7a"
                                                      << "7a-03-05";
        QTest::newRow("blanks not removed") << " 5"
                                            << "3"
                                            << "1970"
                                            << "1970-03- 5";
        // With all three empty, the day and month each become "0" and the year stays empty, which
        // gives "-0-0".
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

    // Fields are split on tabs. A blank line gives nobody, fields after the year are ignored, and
    // a line with only a name gets the birthday text of three empty fields, "-0-0". The six lines
    // thus give five people.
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
        // The byte string is given its length, 43, because it holds NUL bytes that would otherwise
        // end it. NUL, 0x01 and 0x7F are all dropped from the names. In Cy's month "1\0", the "0"
        // put in front gives "01\0", the last two characters "1\0" are kept, and once the NUL goes
        // the month shows as "1".
        IsolatedHome home;
        QDir().mkpath(home.configFolder());
        QVERIFY(
            writeBytes(legacyNamesPath(),
                       QByteArray("An\0na\t5\t3\t1970\nB\x01ob\x7f\t1\t2\t1980\nCy\t2\t1\0\t1990\n", 43)));
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(rows(read.people), (QStringList{"Anna||1970-03-05", "Bob||1980-02-01", "Cy||1990-1-02"}));
        const QString list = home.path() + "/list.txt";
        // Saving and reopening must give back the same people, so nothing the import keeps may
        // break the names-list format.
        QVERIFY(writeNamesFile(list, "list.txt", read.people, nullptr));
        const NamesFileResult reopened = readNamesFile(list);
        QVERIFY2(reopened.ok, qPrintable(reopened.error));
        QCOMPARE(reopened.people, read.people);
    }

    // The most people it imports are saved as a names list that opens again.
    void largestImportOpensAgainOnceSaved() {
        // Writes maxListPeople identical lines, each name holding two bytes above 127. The import
        // must take all of them, and the saved list must reopen with the same people.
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

        // One line past maxListPeople makes the whole file Unreadable instead of cutting the list
        // short.
        QVERIFY(writeBytes(legacyNamesPath(), bytes + "One too many\t1\t2\t1970\n"));
        QCOMPARE(readLegacyNames(legacyNamesPath()).status, LegacyNamesResult::Status::Unreadable);
    }

    // A name longer than any real one is not cut: the file is refused, saying where. The bound counts
    // characters, a character of two UTF-16 units (an emoji, U+20BB7 of Japanese names) being one.
    void overlongNameIsRefused_data() {
        // Each row's line is written second in the file, after a line for Bob, so the line number
        // told in a refusal is 2.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("taken");  // the person read from the line, when the file is read
        QTest::addColumn<QString>("reason"); // why it is not, when it is not
        // 1,000 one-byte letters make the longest name that is accepted.
        const QByteArray longest(1000, 'a');
        const QString kichi = QStringLiteral("\U00020BB7");
        const QString cake = QStringLiteral("\U0001F382");
        const QString name =
            "line 2 holds a name of more than 1,000 characters, and a name may have at most 1,000";
        QTest::newRow("name of 1,000") << longest + "\t5\t3\t1970" << QString(longest) + "||1970-03-05"
                                       << "";
        // 600 emoji are 1,200 UTF-16 units but only 600 characters, so they stay within the bound
        // of 1,000.
        QTest::newRow("name of 600 emoji")
            << (cake.repeated(600) + "\t5\t3\t1970").toUtf8() << cake.repeated(600) + "||1970-03-05"
            << "";
        QTest::newRow("name of 600 kichi")
            << (kichi.repeated(600) + "\t5\t3\t1970").toUtf8() << kichi.repeated(600) + "||1970-03-05"
            << "";
        // One character past the bound refuses the whole file, not just this line.
        QTest::newRow("name of 1,001") << longest + "a\t5\t3\t1970"
                                       << "" << name;
        QTest::newRow("name of 1,001 kichi")
            << (kichi.repeated(1001) + "\t5\t3\t1970").toUtf8() << "" << name;
        // The year alone is 1,000 characters and the birthday text adds "-03-05" to it. The
        // birthday therefore passes its own bound while the name is short.
        QTest::newRow("year of 1,000") // with "-03-05" after it
            << "Anna\t5\t3\t" + longest << ""
            << "line 2 holds a birthday of more than 1,000 characters, and a birthday may have at most 1,000";
        // Even a name of two million characters is refused with the same message as one of 1,001.
        QTest::newRow("a name of 2 million characters") << QByteArray(2'000'000, 'x') + "\t5\t3\t1970"
                                                        << "" << name;
        // Blank lines hold nobody; the line told is the file's.
        QTest::newRow("after blank lines")
            << "\r\r" + longest + "a\t5\t3\t1970"
            << ""
            << "line 4 holds a name of more than 1,000 characters, and a name may have at most 1,000";
    }
    void overlongNameIsRefused() {
        QFETCH(QByteArray, line);
        QFETCH(QString, taken);
        QFETCH(QString, reason);
        IsolatedHome home;
        QVERIFY(writeBytes(legacyNamesPath(), "Bob\t1\t2\t1980\r" + line + '\r'));
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        if (reason.isEmpty()) {
            QCOMPARE(read.status, LegacyNamesResult::Status::Read);
            QCOMPARE(rows(read.people), (QStringList{"Bob||1980-02-01", taken}));
        } else {
            // A refused file yields nobody at all, not even Bob on the line before the long one.
            QCOMPARE(read.status, LegacyNamesResult::Status::Unreadable);
            QVERIFY(read.people.isEmpty());
            // The message names the file through apart() and ends with the reason and a full stop.
            QCOMPARE(read.error,
                     QString("The names file \"%1\" of the earlier version could not be read: %2.")
                         .arg(apart(legacyNamesPath()), reason));
        }
    }

    // The file has a fixed name inside the isolated config folder.
    void readsTheFileInThePreferencesFolder() {
        IsolatedHome home;
        QCOMPARE(legacyNamesPath(), home.configFolder() + "/OrvantaNames");
        QDir().mkpath(home.configFolder());
        // The earlier version wrote CR line ends and Mac text.
        QVERIFY(writeBytes(legacyNamesPath(), "Anna\t5\t3\t1970\rJos\xe9\t31\t12\t1969\r"));
        // A lone byte 0xE9 is not valid UTF-8, yet it must come out as é, so the reader does not
        // take the file as UTF-8.
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(read.status, LegacyNamesResult::Status::Read);
        QCOMPARE(rows(read.people), (QStringList{"Anna||1970-03-05", QString::fromUtf8("José||1969-12-31")}));
    }

    // No file at all is not an error: the status is Missing, with no people and an empty error
    // text.
    void missingFileIsNothingToImport() {
        IsolatedHome home;
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(read.status, LegacyNamesResult::Status::Missing);
        QVERIFY(read.people.isEmpty());
        QVERIFY(read.error.isEmpty());
    }

    // An existing empty file is Read with nobody in it, which keeps it apart from Missing.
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
        // A folder at the file's path cannot be read as a file. That gives Unreadable, with the
        // path in the message.
        QDir().mkpath(legacyNamesPath()); // a folder where the file should be
        const LegacyNamesResult read = readLegacyNames(legacyNamesPath());
        QCOMPARE(read.status, LegacyNamesResult::Status::Unreadable);
        QVERIFY2(read.error.contains(legacyNamesPath()), qPrintable(read.error));
    }
};

// QTEST_APPLESS_MAIN runs the tests without a QApplication; none of them makes a widget.
QTEST_APPLESS_MAIN(TestLegacyNames)
#include "tst_legacy_names.moc"
