/*
 * Qt Test cases for the text file helpers: splitting text into lines on LF, CRLF or CR, decoding
 * bytes as UTF-8 with a Latin-1 fallback, writing lines, and reading files under byte and line
 * bounds. Each file test works in its own QTemporaryDir. It sets up input with writeBytes or
 * writeTextFile, then checks what readTextFile or readRegularFile returns and what is left on
 * disk. Each data-driven case pairs a _data slot, which adds columns and rows, with the slot of
 * the same name, which fetches them, so QTest runs that slot once per row.
 */
#include "test_support.h"
#include "toolkit/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void splitLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("CRLF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("no final ending") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("blank lines kept") << "a\n\nb\r\rc" << QStringList{"a", "", "b", "", "c"};
        // The lone CR ends "a", then CRLF counts as one break ending an empty line, giving three
        // lines rather than four.
        QTest::newRow("CR then LF apart") << "a\r\r\nb" << QStringList{"a", "", "b"};
        // Empty text gives no lines, while a single ending gives one empty line, so a final ending
        // never adds a trailing empty line.
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("only an ending") << "\n" << QStringList{""};
    }
    void splitLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(::splitLines(text), lines);
    }

    void decodesUtf8AndFallsBackToLatin1() {
        QCOMPARE(decodeText("Jos\xc3\xa9"), QString::fromUtf8("José"));
        // Byte 0xE9 on its own is not valid UTF-8, so the Latin-1 fallback must map it to é.
        QCOMPARE(decodeText("Jos\xe9"), QString::fromUtf8("José"));
        // A leading UTF-8 byte order mark must be dropped from the decoded text.
        QCOMPARE(decodeText("\xef\xbb\xbf"
                            "abc"),
                 QString("abc"));
    }

    void writesAndReadsBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath("file.txt");
        QString error;
        QVERIFY(writeTextFile(path, {"Zoë", "b"}, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds UTF-8 with an LF after every line, the last one included.
        QCOMPARE(file.readAll(), QByteArray("Zo\xc3\xab\nb\n"));
        const TextFileResult read = readTextFile(path);
        QVERIFY(read.ok);
        QCOMPARE(read.lines, (QStringList{"Zoë", "b"}));
    }

    void failedWriteKeepsOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("file.txt");
        QString error;
        QVERIFY(writeTextFile(path, {"old"}, &error));
        {
            FileSizeLimit limit(64);
            // Under the 64-byte cap held in this block, writing 1000 characters must fail.
            QVERIFY(!writeTextFile(path, {QString(1000, 'x')}, &error));
        }
        // The error text must be the system message for EFBIG.
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        const TextFileResult read = readTextFile(path);
        QCOMPARE(read.lines, QStringList{"old"});
        // Only file.txt may remain, so the failed write leaves no other file behind in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"file.txt"});
    }

    // As everywhere, a link to a file is saved through: the file gets the new text, the link stays.
    void writesThroughALinkToAFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath("file.txt");
        const QString link = dir.filePath("link.txt");
        QVERIFY(writeBytes(file, "old\n"));
        QVERIFY(QFile::link(file, link));
        QString error;
        QVERIFY2(writeTextFile(link, {"new"}, &error), qPrintable(error));
        // nodeKind must still report a link, so the write did not replace the link with a plain
        // file.
        QCOMPARE(nodeKind(link), QString("link to file"));
        QCOMPARE(readBytes(file), QByteArray("new\n"));
    }

    void bounds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        // 2+2+2+1+2+1 bytes make exactly 10, split into the three lines ab, cd and ef.
        QTest::newRow("at both bounds") << QByteArray("ab\r\ncd\ref\n") << true;
        // One extra character makes 11 bytes, one over the byte bound.
        QTest::newRow("a byte too many") << QByteArray("abc\r\ncd\ref\n") << false;
        // Only 7 bytes, but four lines, one over the line bound.
        QTest::newRow("a line too many") << QByteArray("a\nb\nc\nd") << false;
        // 9 bytes and three lines, because each CRLF counts as one break, not two.
        QTest::newRow("CR LF is one break") << QByteArray("a\r\nb\r\nc\r\n") << true;
    }
    // A file larger than its kind can be is refused before it is split into lines.
    void bounds() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString path = dir.filePath("file.txt");
        QVERIFY(writeBytes(path, bytes));
        // The rows show that 10 is the byte bound and 3 the line bound.
        const TextFileResult read = readTextFile(path, {10, 3});
        QCOMPARE(read.ok, ok);
        QCOMPARE(read.tooLarge, !ok);
        QCOMPARE(read.lines.size(), ok ? ::splitLines(QString::fromLatin1(bytes)).size() : 0);
        // countLines on the raw bytes must agree with splitLines on their Latin-1 text for every
        // row.
        QCOMPARE(countLines(bytes), ::splitLines(QString::fromLatin1(bytes)).size());
    }

    // Files in /proc show a size of 0 and are read all the same.
    void fileWithoutASizeIsReadWhole() {
        const TextFileResult read = readTextFile("/proc/self/status");
        QVERIFY2(read.ok, qPrintable(read.error));
        QVERIFY(read.lines.size() > 5);
    }

    void unreadableFileGivesError() {
        QTemporaryDir dir;
        const TextFileResult missing = readTextFile(dir.filePath("missing"));
        QVERIFY(!missing.ok);
        QVERIFY(!missing.error.isEmpty());
        const TextFileResult folder = readTextFile(dir.path());
        QVERIFY(!folder.ok);
        QCOMPARE(folder.error, QString("it is a folder"));
        // A pipe would wait for a writer for ever.
        const QString pipe = dir.filePath("pipe");
        // Makes a named pipe that only the owner can read and write.
        QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const TextFileResult fromPipe = readTextFile(pipe);
        QVERIFY(!fromPipe.ok);
        QCOMPARE(fromPipe.error, QString("it is not a file"));
    }

    void readNeverWaits_data() {
        // A "folder" row is added to the node kinds from addNodeKinds.
        addNodeKinds();
        QTest::newRow("folder") << "folder";
    }
    // What the path leads to is judged once it is open, so a pipe or device put where a file was checked is
    // refused at once, never waited on, and left as it is.
    void readNeverWaits() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("swapped.vcf");
        // Folders are made with QDir, and every other kind with makeNode.
        QVERIFY(kind == "folder" ? QDir().mkdir(path) : makeNode(path, kind));
        const FileBytes read = readRegularFile(path, 100);
        QVERIFY(!read.ok);
        QCOMPARE(read.error, kind == "folder" ? QString("it is a folder") : QString("it is not a file"));
        // The node must still be of the same kind afterwards, so the failed read neither removed
        // nor replaced it.
        QCOMPARE(nodeKind(path), kind);
    }

    void readUpToTheLimit_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("keepWhatFits");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("more");
        QTest::newRow("whole") << "file" << qint64(10) << true << QByteArray("text") << false;
        // A limit equal to the size is not a cut, so more stays false.
        QTest::newRow("to the byte") << "file" << qint64(4) << true << QByteArray("text") << false;
        // With keepWhatFits set, the first limit bytes come back and more is set.
        QTest::newRow("cut") << "file" << qint64(3) << true << QByteArray("tex") << true;
        // Without keepWhatFits, the read still succeeds but returns no bytes, with more set.
        QTest::newRow("refused") << "file" << qint64(3) << false << QByteArray() << true;
        QTest::newRow("through a link") << "link" << qint64(10) << true << QByteArray("text") << false;
        QTest::newRow("empty") << "empty" << qint64(10) << true << QByteArray() << false;
        // Files in /proc show a size of 0.
        QTest::newRow("no size, cut")
            << "/proc/self/status" << qint64(5) << false << QByteArray("Name:") << true;
    }
    void readUpToTheLimit() {
        QFETCH(QString, path);
        QFETCH(qint64, limit);
        QFETCH(bool, keepWhatFits);
        QFETCH(QByteArray, expected);
        QFETCH(bool, more);
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("file"), "text"));
        QVERIFY(writeBytes(dir.filePath("empty"), {}));
        QVERIFY(QFile::link(dir.filePath("file"), dir.filePath("link")));
        const FileBytes read =
            readRegularFile(path.startsWith('/') ? path : dir.filePath(path), limit, keepWhatFits);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.bytes, expected);
        QCOMPARE(read.more, more);
    }
};

// Runs every slot without creating a Qt application object.
QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_text_file.moc"
