// Hand-made hostile files within every bound of the readers: each must be read (or refused) well under a
// second, so that the main window opens at once whatever the files hold. Run: build/bin/bench_hostile_files
#include "names_list/legacy_names.h"
#include "names_list/names_file.h"
#include "contacts/address_book.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray card(const QByteArray& lines) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
}

// Fills a .vcf file up to the bytes the reader may read.
QByteArray upToTheByteBound(const QByteArray& head, const QByteArray& filler, const QByteArray& tail) {
    const qsizetype room = AddressBook::ReadBounds().totalBytes - head.size() - tail.size();
    return head + filler.repeated(room / filler.size()) + tail;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class BenchHostileFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void addressBook_data() {
        QTest::addColumn<QByteArray>("vcf");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<bool>("leftOut"); // the file holds more lines than are read
        const QByteArray jane = card("N:Roe;Jane\r\n");
        QTest::newRow("a run of CRs") << upToTheByteBound(card("N:Doe;John\r\n"), "\r", jane) << 2 << false;
        QTest::newRow("a line folded at every character")
            << upToTheByteBound("BEGIN:VCARD\r\nN:Doe;John\r\nNOTE:x", "\r\n x", "\r\nEND:VCARD\r\n" + jane)
            << 0 << true;
        QTest::newRow("soft breaks")
            << upToTheByteBound("BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:Doe;Jo", "=\r\n",
                                "hn\r\nEND:VCARD\r\n" + jane)
            << 0 << true;
        QTest::newRow("a first name of 190 million characters")
            << upToTheByteBound(card("N:Doe;John\r\n") + "BEGIN:VCARD\r\nN:Doe;", "x",
                                "\r\nEND:VCARD\r\n" + jane)
            << 2 << false;
        QTest::newRow("a photo of 190 MB")
            << upToTheByteBound("BEGIN:VCARD\r\nN:Doe;John\r\nPHOTO;ENCODING=b;TYPE=JPEG:", "QUFB",
                                "\r\nEND:VCARD\r\n" + jane)
            << 2 << false;
    }
    void addressBook() {
        QFETCH(QByteArray, vcf);
        QFETCH(int, contacts);
        QFETCH(bool, leftOut);
        const QString folder = dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        writeFile(folder + "/contacts.vcf", vcf);
        QList<Contact> read;
        AddressBook::ReadBounds bounds;
        QBENCHMARK {
            bounds = {};
            read = AddressBook::readFolder(folder, bounds);
        }
        QCOMPARE(read.size(), contacts);
        QCOMPARE(bounds.leftOut, leftOut);
    }

    // A names list with a name of 7 million characters is refused.
    void namesListWithAnOverlongName() {
        const QString path = dir.filePath("long name.txt");
        writeFile(path, "# Orvanta's names: long name.txt\n#\nAnna\tSmith\t1970-03-05\n" +
                            QByteArray(7'000'000, 'x') + "\tJones\t1965-11-12\n");
        NamesFileResult read;
        QBENCHMARK {
            read = readNamesFile(path);
        }
        QVERIFY(!read.ok);
    }

    // The earlier version's file at its bound, all of it one name.
    void legacyNamesWithAnOverlongName() {
        const QString path = dir.filePath("OrvantaNames");
        writeFile(path, QByteArray(2 * 1024 * 1024 - 20, 'x') + "\t1\t2\t1970\r");
        LegacyNamesResult read;
        QBENCHMARK {
            read = readLegacyNames(path);
        }
        QCOMPARE(read.status, LegacyNamesResult::Status::Unreadable);
    }
};

QTEST_GUILESS_MAIN(BenchHostileFiles)
#include "bench_hostile_files.moc"
