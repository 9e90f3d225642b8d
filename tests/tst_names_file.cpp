/*
 * Tests the reading and writing of names-list files on disk through writeNamesFile and
 * readNamesFile, each working on a path in its own temporary folder. Data-driven slots pair a
 * _data table with a body that QFETCHes one row at a time. The byte-exact checks compare what is
 * written with the file format: a two-line header, then one tab-separated line per person. Other
 * slots feed hand-made or odd files to the reader and check the exact error text, and they check
 * that a refused or failed save leaves the files on disk as they were.
 */
#include "names_list/names_file.h"

#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

// Each private slot is one QtTest case, and a slot named X_data supplies the rows that slot X runs
// once each; no slot shares state with another.
class TestNamesFile : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the name written into the header, the people in order, and the exact bytes
    // the file must hold, so any change to spacing or line ends fails here.
    void writesTheFormat_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QList<Person>>("people");
        QTest::addColumn<QByteArray>("bytes");
        // With no people the file is only the header: the file name after the marker text, then a
        // bare "#" line.
        QTest::newRow("empty list: the header alone")
            << "Friends.txt" << QList<Person>{} << QByteArray("# Orvanta's names: Friends.txt\n#\n");
        QTest::newRow("one line a person, top first")
            << "Family" << QList<Person>{{"Anna", "Smith", "1970-03-05"}, {"Bob", "Jones", "1965-11-12"}}
            << QByteArray("# Orvanta's names: Family\n#\nAnna\tSmith\t1970-03-05\nBob\tJones\t1965-11-12\n");
        // A person with all three fields empty still writes two tabs and a line end, so a blank
        // person keeps its place in the list.
        QTest::newRow("empty cells keep both tabs")
            << "x" << QList<Person>{{"", "", ""}, {"Anna", "", ""}}
            << QByteArray("# Orvanta's names: x\n#\n\t\t\nAnna\t\t\n");
        QTest::newRow("UTF-8") << QString::fromUtf8("Amis é.txt")
                               << QList<Person>{{QString::fromUtf8("José"), QString::fromUtf8("Müller"),
                                                 "1999-12-31"}}
                               << QByteArray("# Orvanta's names: Amis \xc3\xa9.txt\n#\n"
                                             "Jos\xc3\xa9\tM\xc3\xbcller\t1999-12-31\n");
        // Each tab or line break becomes one blank, and a CR LF pair becomes a single blank:
        // "Smith\r\nJones" gives "Smith Jones", and the trailing "\n" of the birthday leaves a
        // trailing blank.
        QTest::newRow("tab and line breaks in a cell become blanks")
            << "x" << QList<Person>{{"Anna\tMaria", "Smith\r\nJones", "1970-03-05\n"}}
            << QByteArray("# Orvanta's names: x\n#\nAnna Maria\tSmith Jones\t1970-03-05 \n");
    }
    void writesTheFormat() {
        QFETCH(QString, fileName);
        QFETCH(QList<Person>, people);
        QFETCH(QByteArray, bytes);
        // QTemporaryDir removes the folder and what was written into it when the slot returns.
        QTemporaryDir dir;
        const QString path = dir.filePath("list");
        QString error;
        // QVERIFY2 prints the writer's own error text if the save is refused.
        QVERIFY2(writeNamesFile(path, fileName, people, &error), qPrintable(error));
        QCOMPARE(readBytes(path), bytes);
    }

    void roundTrip() {
        // The rows mix non-Latin letters, a character outside the 16-bit range, an all-empty
        // person, leading and trailing blanks, and a year below 1000, all of which must come back
        // unchanged.
        const QList<Person> people{
            {QString::fromUtf8("Zoë"), QString::fromUtf8("Ørsted-Łukasz"), "1970-03-05"},
            {"", "", ""},
            {QString::fromUtf8("李"), "", "1999-12-31"},
            {"  Ann ", QString::fromUtf8("🎂"), ""},
            {"", "Only last", "0070-03-05"},
        };
        QTemporaryDir dir;
        const QString path = dir.filePath("Friends.txt");
        // A null error pointer is passed, so the writer must accept having nowhere to put a
        // message.
        QVERIFY(writeNamesFile(path, "Friends.txt", people, nullptr));
        const NamesFileResult read = readNamesFile(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        // rows() flattens each person to "first|last|birthday", so one comparison checks order,
        // count and every field.
        QCOMPARE(rows(read.people), rows(people));
    }

    // Each row is raw file content as another editor might save it, with the people the reader
    // must find, in the same "first|last|birthday" form.
    void readsFilesOfOtherPrograms_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("people");
        const QByteArray header = "# Orvanta's names: x\n#\n";
        // An empty file and a file with only the header both open as an empty list rather than an
        // error.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("header alone") << header << QStringList{};
        QTest::newRow("header without final line end")
            << QByteArray("# Orvanta's names: x\n#") << QStringList{};
        // A lone CR ends a line just as LF does, and a header of "# h" is accepted, so only the
        // two "#" lines are needed.
        QTest::newRow("CR") << QByteArray("# h\r#\rAnna\tSmith\t1970-03-05\rBob\tJones\t1965-11-12\r")
                            << QStringList{"Anna|Smith|1970-03-05", "Bob|Jones|1965-11-12"};
        QTest::newRow("CRLF") << QByteArray("# h\r\n#\r\nAnna\tSmith\t1970-03-05\r\nBob\t\t\r\n")
                              << QStringList{"Anna|Smith|1970-03-05", "Bob||"};
        QTest::newRow("no final line end")
            << header + "Anna\tSmith\t1970-03-05" << QStringList{"Anna|Smith|1970-03-05"};
        // A line without tabs is taken whole as the first name, the other two fields left empty.
        QTest::newRow("line without tabs") << header + "Anna Smith\n" << QStringList{"Anna Smith||"};
        QTest::newRow("one tab") << header + "Anna\tSmith\n" << QStringList{"Anna|Smith|"};
        // Fields after the third are dropped, not joined into the birthday.
        QTest::newRow("four fields keep three") << header + "Anna\tSmith\t1970-03-05\tnote\textra\n"
                                                << QStringList{"Anna|Smith|1970-03-05"};
        // Empty lines between or after people add nobody, while a line of blanks does count as a
        // person.
        QTest::newRow("blank lines hold nobody") << header + "\nAnna\tSmith\t1970-03-05\n\n\nBob\t\t\n\n"
                                                 << QStringList{"Anna|Smith|1970-03-05", "Bob||"};
        QTest::newRow("blanks are a name") << header + "  \n" << QStringList{"  ||"};
        // Bytes that are not valid UTF-8 are read as Latin-1, so the single-byte letters give the
        // same names as their UTF-8 spelling.
        QTest::newRow("Latin-1") << header + "Jos\xe9\tM\xfcller\t1970-03-05\n"
                                 << QStringList{QString::fromUtf8("José|Müller|1970-03-05")};
        // A leading byte-order mark is dropped before the header is looked for.
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xef\xbb\xbf# h\n#\nZo\xc3\xab\t\t\n") << QStringList{QString::fromUtf8("Zoë||")};
        // The header is for people reading the file and is never compared: a renamed file opens all the same.
        QTest::newRow("header of another name")
            << QByteArray("# Orvanta's names: Old.txt\n#\nAnna\t\t\n") << QStringList{"Anna||"};
        // Control characters are removed from each cell rather than turned into blanks, so
        // "An\x01na" reads as "Anna".
        QTest::newRow("control characters edited in") << header + "An\x01na\tSm\x7fith\x1b\t1970-03-05\n"
                                                      << QStringList{"Anna|Smith|1970-03-05"};
        // Direction overrides and isolates are removed the same way.
        QTest::newRow("direction controls edited in") << header + "\xe2\x80\xae"
                                                                  "Anna\tSmith\xe2\x81\xa7\t1970-03-05\n"
                                                      << QStringList{"Anna|Smith|1970-03-05"};
    }
    void readsFilesOfOtherPrograms() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, people);
        QTemporaryDir dir;
        const QString path = dir.filePath("list");
        // The file is written byte for byte by the test, not by writeNamesFile, to stand for a
        // file saved elsewhere.
        QVERIFY(writeBytes(path, bytes));
        const NamesFileResult read = readNamesFile(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(rows(read.people), people);
    }

    // Each row names a path that cannot be read as a list: one not there, a folder made by the
    // test body, and a 64 MiB file.
    void unreadableFileSaysWhichAndWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.txt";
        QTest::newRow("folder") << "folder";
        QTest::newRow("far too large") << "huge.txt";
    }
    void unreadableFileSaysWhichAndWhy() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The folder and the large file are made for every row, though each row reads just one of
        // the three paths.
        QDir(dir.path()).mkdir("folder");
        QFile huge(dir.filePath("huge.txt"));
        // resize grows the file to 64 MiB without writing its bytes.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(64) * 1024 * 1024));
        huge.close();
        const QString path = dir.filePath(name);
        const NamesFileResult read = readNamesFile(path);
        QVERIFY(!read.ok);
        QVERIFY(read.people.isEmpty());
        // The message must name the path and add more than 30 characters of reason, so a bare path
        // is not accepted.
        QVERIFY2(read.error.contains(path) && read.error.size() > path.size() + 30, qPrintable(read.error));
    }

    // A list with a name on every short line could take a gigabyte in memory; no list of people is as long.
    void tooLargeToBeANamesList_data() {
        // A row sets either the file's size, which makes it too large by bytes alone, or a count
        // of one-letter people one beyond what a list may hold.
        QTest::addColumn<qint64>("sparseSize");
        QTest::addColumn<int>("people");
        QTest::newRow("a gigabyte") << (qint64(1) << 30) << 0;
        // Each "a\n" line is a person named "a", so the file is small in bytes but over the person
        // bound.
        QTest::newRow("a name on every short line") << qint64(0) << int(maxListPeople) + 1;
    }
    void tooLargeToBeANamesList() {
        QFETCH(qint64, sparseSize);
        QFETCH(int, people);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        QByteArray bytes = "# Orvanta's names: list.txt\n#\n";
        for (int i = 0; i < people; ++i)
            bytes += "a\n";
        QVERIFY(writeBytes(path, bytes));
        // QFile::resize extends the file to one GiB past the written header.
        if (sparseSize > 0) QVERIFY(QFile::resize(path, sparseSize));
        const NamesFileResult read = readNamesFile(path);
        QVERIFY(!read.ok);
        QVERIFY(read.people.isEmpty());
        // The message is matched in full; apart() sets the path apart in the message.
        QCOMPARE(read.error,
                 QString("The file \"%1\" is too large to be an Orvanta names list.").arg(apart(path)));
    }

    // No real name is longer than a few hundred characters. A list holding a longer one is refused whole
    // rather than cut (the user would then save the list without it), and the message says where. The bound
    // counts characters: a character of two UTF-16 units, an emoji or U+20BB7 of Japanese names, is one.
    void overlongNameIsRefused_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("taken");  // the person read from the line, when the list opens
        QTest::addColumn<QString>("reason"); // why it does not, when it does not
        // Rows hold a fourth line for the file, the person it gives when the list opens, and the
        // refusal text when it does not; an empty reason means the list must open.
        const QByteArray longest(1000, 'a');
        const QString a1000(1000, u'a');
        const QString kichi = QStringLiteral("\U00020BB7");
        const QString cake = QStringLiteral("\U0001F382");
        // The same reason is expected for a first and a last name, since both are counted as
        // names.
        const QString name =
            "line 4 holds a name of more than 1,000 characters, and a name may have at most 1,000";
        // Three cells of exactly 1,000 characters each are at the bound and accepted.
        QTest::newRow("cells of 1,000")
            << longest + '\t' + longest + '\t' + longest << a1000 + '|' + a1000 + '|' + a1000 << "";
        // The line holds 1,002 bytes before the first tab, but the two control characters are
        // removed before counting, leaving 1,000.
        QTest::newRow("1,000 once its control characters are gone")
            << longest + "\x01\x02\tSmith\t" << a1000 + "|Smith|"
            << "";
        // Each emoji and each kichi is two UTF-16 units, so 600 of them make 1,200 units but only
        // 600 characters, below the bound.
        QTest::newRow("600 emoji and 600 kichi")
            << (cake.repeated(600) + '\t' + kichi.repeated(600) + "\t1970-03-05").toUtf8()
            << cake.repeated(600) + '|' + kichi.repeated(600) + "|1970-03-05"
            << "";
        // 1,000 kichi are 2,000 UTF-16 units and still exactly 1,000 characters, so the line is
        // taken.
        QTest::newRow("1,000 kichi") << (kichi.repeated(1000) + "\tSmith\t").toUtf8()
                                     << kichi.repeated(1000) + "|Smith|"
                                     << "";
        // Prefixing one "a" to the 1,000 makes 1,001, one over the bound, and the whole list is
        // refused.
        QTest::newRow("first name of 1,001") << 'a' + longest + "\tSmith\t1970-03-05"
                                             << "" << name;
        QTest::newRow("last name of 1,001") << "Anna\t" + longest + "a\t1970-03-05"
                                            << "" << name;
        QTest::newRow("1,001 kichi") << (kichi.repeated(1001) + "\tSmith\t").toUtf8() << "" << name;
        // The birthday has its own message with the same bound.
        QTest::newRow("birthday of 1,001")
            << "Anna\tSmith\t" + longest + '1' << ""
            << "line 4 holds a birthday of more than 1,000 characters, and a birthday may have at most 1,000";
        // A cell far over the bound gives the same message as one just over it.
        QTest::newRow("a name of 7 million characters") << QByteArray(7'000'000, 'x') + "\tJones\t1965-11-12"
                                                        << "" << name;
        // The parser skips blank lines; the line told is the file's.
        QTest::newRow("after blank lines")
            << "\n\r\n\n" + longest + "a\tSmith\t"
            << ""
            << "line 7 holds a name of more than 1,000 characters, and a name may have at most 1,000";
    }
    void overlongNameIsRefused() {
        QFETCH(QByteArray, line);
        QFETCH(QString, taken);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        QVERIFY(writeBytes(path, "# Orvanta's names: list.txt\n#\nAnna\tSmith\t1970-03-05\n" + line + '\n'));
        const NamesFileResult read = readNamesFile(path);
        // An empty reason selects the branch where the list opens and both people come back.
        if (reason.isEmpty()) {
            QVERIFY2(read.ok, qPrintable(read.error));
            QCOMPARE(rows(read.people), (QStringList{"Anna|Smith|1970-03-05", taken}));
        } else {
            // A refused list returns no people at all, not the ones read before the long line.
            QVERIFY(!read.ok);
            QVERIFY(read.people.isEmpty());
            QCOMPARE(read.error,
                     QString("The names list \"%1\" could not be opened: %2.").arg(apart(path), reason));
        }
    }

    // U+200E, U+200F and U+061C are part of Hebrew and Arabic written correctly: a list holding them is
    // saved as it was opened.
    void marksInNamesComeBackByteForByte() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        // The marks sit at the start, middle and end of cells, and some are repeated, so both
        // where they are and how many there are are checked.
        const QByteArray bytes =
            "# Orvanta's names: list.txt\n#\n"
            "\xd7\x90\xd7\x91\xd7\x99\xe2\x80\x8f\t\xd7\x9b\xd7\x94\xd7\x9f\t1970-03-05\n"
            "\xe2\x80\x8e"
            "Anna (\xd7\x99\xd7\x95\xd7\xa1\xd7\xa3)\xe2\x80\x8e\tSmith\t\n"
            "\xd8\xb3\xd9\x85\xd9\x8a\xd8\xb1\t\xd8\xa7\xd9\x84\xd8\xb9\xd9\x84\xd9\x8a"
            "\xd8\x8c\xe2\x80\x8f\xe2\x80\x8f\xd8\xb9\xd9\x84\xd9\x8a\t\n"
            "\t\xd8\x9c\xd9\xa1\xd9\xa2\t1965-11-12\n";
        QVERIFY(writeBytes(path, bytes));
        const NamesFileResult read = readNamesFile(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        // Four lines of people give four people; none of the marks is taken as a blank line or a
        // field break.
        QCOMPARE(read.people.size(), 4);
        QString error;
        // Saving back over the same path must give the exact bytes that were read, so no mark is
        // dropped when the list is written.
        QVERIFY2(writeNamesFile(path, "list.txt", read.people, &error), qPrintable(error));
        QCOMPARE(readBytes(path), bytes);
    }

    // Every list that is saved opens again; one that could not is not written over the user's file.
    void aSavedListOpensAgain() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        // A list at exactly the person bound is saved and read back whole.
        QList<Person> people(maxListPeople, Person{QString::fromUtf8("Zoë"), "Smith", "1970-03-05"});
        QVERIFY(writeNamesFile(path, "list.txt", people, nullptr));
        QCOMPARE(readNamesFile(path).people.size(), maxListPeople);

        // One person more must be refused, and the file from the first save must still open with
        // its full count.
        people.append(people.first());
        QString error;
        QVERIFY(!writeNamesFile(path, "list.txt", people, &error));
        // The message names the path and states the bound.
        QVERIFY2(error.contains(path) && error.contains("50,000"), qPrintable(error));
        QCOMPARE(readNamesFile(path).people.size(), maxListPeople);

        // Long names: few people, but more bytes than the reader takes.
        const QList<Person> long_(3, Person{QString(3 * 1024 * 1024, u'é'), "", ""});
        // Each name is 3,145,728 characters that take two UTF-8 bytes each, so three of them are
        // far more bytes than the reader accepts though the people are few.
        QVERIFY(!writeNamesFile(path, "list.txt", long_, &error));
        QVERIFY2(error.contains(path) && error.contains("50,000"), qPrintable(error));
        QCOMPARE(readNamesFile(path).people.size(), maxListPeople);
        // Only the list file is in the folder: a refused save leaves no other file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.txt"});
    }

    // Each row is content the reader must reject outright as not being a names list.
    void otherFilesAreNotNamesLists_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The explicit length keeps the NUL bytes in the QByteArray instead of cutting it at the
        // first one.
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("no header") << QByteArray("Anna\tSmith\t1970-03-05\n");
        // A single header line without the "#" line below it is not enough.
        QTest::newRow("one header line") << QByteArray("# Orvanta's names: x\nAnna\tSmith\t1970-03-05\n");
        // A NUL inside a person's line rejects the whole file even though the header is right.
        QTest::newRow("a NUL further down") << QByteArray("# h\n#\nAn\0na\t\t\n", 14);
    }
    void otherFilesAreNotNamesLists() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        // The path's extension plays no part: the content alone decides.
        const QString path = dir.filePath("photo.jpg");
        QVERIFY(writeBytes(path, bytes));
        const NamesFileResult read = readNamesFile(path);
        QVERIFY(!read.ok);
        QVERIFY(read.people.isEmpty());
        QCOMPARE(read.error, QString("The file \"%1\" is not an Orvanta names list.").arg(apart(path)));
    }

    // A file name holding direction controls turns no word of the message: it is one isolated run, which ends
    // the overrides begun inside it. Its own isolates are left out, so that none can end the run early.
    void messagesSetTheFileNameApart_data() {
        // Each row pairs a file name with how that name must show in the message.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown"); // as the message names it
        QTest::newRow("right-to-left override")
            << QStringLiteral("Anna\u202Eevil.txt") << QStringLiteral("Anna\u202Eevil.txt");
        QTest::newRow("right-to-left isolate")
            << QStringLiteral("Anna\u2067evil.txt") << QStringLiteral("Annaevil.txt");
        QTest::newRow("an isolate closed, then an override")
            << QStringLiteral("Anna\u2069\u202Eevil.txt") << QStringLiteral("Anna\u202Eevil.txt");
    }
    void messagesSetTheFileNameApart() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The file has no header, so reading it gives the not-a-names-list message with the name
        // set apart.
        QVERIFY(writeBytes(path, "Anna\tSmith\t1970-03-05\n"));
        QCOMPARE(readNamesFile(path).error,
                 "The file \"" + apart(dir.filePath(shown)) + "\" is not an Orvanta names list.");
        // Qt's reason for a file that may not be written quotes the path as it is.
        QVERIFY(QFile::remove(path) && linkToAReadOnlyFile(path));
        QString error;
        // The save onto the link to a read-only file must fail and report the path in the same
        // form.
        QVERIFY(!writeNamesFile(path, name, {{"Anna", "Smith", "1970-03-05"}}, &error));
        QCOMPARE(error, "The names list could not be saved to \"" + apart(dir.filePath(shown)) +
                            "\": it is read-only.");
    }

    // A names list is saved only into a folder that is there: a name typed with a "/" makes no folder.
    void savesOnlyIntoAFolderThatExists_data() {
        // Each row is a name typed with a slash and the folder that name would need.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        // dir.filePath places the name inside the temporary folder, whose "reports" subfolder the
        // test never makes.
        QTest::newRow("a folder typed") << "reports/family.txt"
                                        << "reports";
        // The slash in "</i>" makes "<i>list<" the folder part of the path.
        QTest::newRow("markup with a slash") << "<i>list</i>.txt"
                                             << "<i>list<";
        QTest::newRow("a folder holding a right-to-left override")
            << QStringLiteral("Anna\u202Eevil/list.txt") << QStringLiteral("Anna\u202Eevil");
    }
    void savesOnlyIntoAFolderThatExists() {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QString error;
        // QFileInfo takes the part after the last slash as the name written into the header.
        QVERIFY(!writeNamesFile(path, QFileInfo(path).fileName(), {{"Anna", "Smith", "1970-03-05"}}, &error));
        QCOMPARE(error, QString("The names list could not be saved to \"%1\": there is no folder \"%2\".")
                            .arg(apart(path), apart(dir.filePath(folder))));
        // The temporary folder must still be empty: the save made neither the folder nor a file.
        QCOMPARE(entriesOf(dir.path()), QStringList());
    }

    void failedWriteKeepsTheOldFile_data() {
        // Each row is a number of people, each line of which is 21 bytes; with the 33-byte header,
        // 100 people make 2,133 bytes and 5,000 people 105,033 bytes, both past the 256-byte limit
        // set below.
        QTest::addColumn<int>("people");
        QTest::newRow("at the last write") << 100;
        QTest::newRow("midway, the list written in pieces") << 5000;
    }
    void failedWriteKeepsTheOldFile() {
        QFETCH(int, people);
        QTemporaryDir dir;
        const QString path = dir.filePath("Friends.txt");
        // A first save of one person, within the limit, gives the file that must survive.
        QVERIFY(writeNamesFile(path, "Friends.txt", {{"Anna", "Smith", "1970-03-05"}}, nullptr));
        const QByteArray old = readBytes(path);
        const QList<Person> many(people, Person{"Bob", "Jones", "1965-11-12"});
        QString error;
        {
            // The limit applies only inside this block; it ends before the checks that read the
            // file back.
            FileSizeLimit limit(256);
            QVERIFY(!writeNamesFile(path, "Friends.txt", many, &error));
        }
        // The error must name the path and carry the system's text for EFBIG, the error for a file
        // grown past the size limit.
        QVERIFY2(error.contains(path) && error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(error));
        // The file holds the bytes of the first save, and no other file is left in the folder.
        QCOMPARE(readBytes(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Friends.txt"});
    }

    // addNodeKinds supplies the "kind" column, one row for each kind of node that is not a plain
    // file.
    void neverWritesOverWhatIsNotAFile_data() { addNodeKinds(); }
    // A save onto a link replaces what the link leads to: a device or a pipe would become a plain file.
    void neverWritesOverWhatIsNotAFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Friends.txt");
        // makeNode creates a node of the row's kind at the list path.
        QVERIFY(makeNode(path, kind));
        const QStringList before = entriesOf(dir.path());
        QString error;
        QVERIFY(!writeNamesFile(path, "Friends.txt", {{"Anna", "Smith", "1970-03-05"}}, &error));
        // Each of these kinds gets the same "not a file" message.
        QCOMPARE(error,
                 QString("The names list could not be saved to \"%1\": it is not a file.").arg(apart(path)));
        // The node is still of its kind afterwards and the folder holds the same entries.
        QCOMPARE(nodeKind(path), kind);
        QCOMPARE(entriesOf(dir.path()), before);
        // nodeKind must name a known device correctly, so the checks above cannot pass through a
        // nodeKind that returns the same text for everything.
        QCOMPARE(nodeKind("/dev/null"), QString("character device"));
    }

    void writeIntoAFileAsFolderFails() {
        QTemporaryDir dir;
        // A plain file named "plain" stands where the save needs a folder.
        QVERIFY(writeBytes(dir.filePath("plain"), "x"));
        const QString path = dir.filePath("plain/Friends.txt");
        QString error;
        // An empty list is enough, since the save must fail before anything is written.
        QVERIFY(!writeNamesFile(path, "Friends.txt", {}, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        // The file in the folder's place is left as it was.
        QCOMPARE(readBytes(dir.filePath("plain")), QByteArray("x"));
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication, as none of them opens a
// window.
QTEST_APPLESS_MAIN(TestNamesFile)
#include "tst_names_file.moc"
