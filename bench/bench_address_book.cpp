// Reading an address book of 2,000 contacts must stay well under 100 ms, so that the main window opens and
// "Refresh list" answers at once; the largest books with photos that are read whole are timed too.
// Run: build/bin/bench_address_book
#include "bench_support.h"
#include "contacts/address_book.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The number of contacts written in each of the three layouts made by initTestCase; readFolder and
// readEvolutionDatabase both check their results against it.
const int contactCount = 2000;

// A card as address books write them; every tenth one carries a photo of about 8 KB, or every one a photo
// of photoBytes.
QByteArray contactCard(int i, int photoBytes = 0) {
    QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Bench//EN\r\n";
    card += "UID:" + QByteArray::number(i) + "-b0e4-11ee-8c90-0242ac120002\r\n";
    card += "N:Lastname" + QByteArray::number(i) + ";Firstname" + QByteArray::number(i) + ";;;\r\n";
    card += "FN:Firstname" + QByteArray::number(i) + " Lastname" + QByteArray::number(i) + "\r\n";
    card += "EMAIL;TYPE=INTERNET,HOME:person" + QByteArray::number(i) + "@example.org\r\n";
    card += "TEL;TYPE=CELL:+49 170 " + QByteArray::number(1000000 + i) + "\r\n";
    card += "TEL;TYPE=HOME:+49 30 " + QByteArray::number(2000000 + i) + "\r\n";
    // The literal is split so that the hex escape ends before the letter e, which is itself a hex
    // digit and would otherwise be taken into the escape.
    card += "ADR;TYPE=HOME:;;Hauptstra\xc3\x9f"
            "e " +
            QByteArray::number(i % 200) + ";Berlin;;10115;Germany\r\n";
    card += "ORG:Example Company;Department " + QByteArray::number(i % 17) + "\r\n";
    // The backslash-comma is vCard's escaped comma inside a text value.
    card += "NOTE:Met at the conference in 2019\\, talked about biorhythms and the weather.\r\n";
    // Three of every four cards get a birthday: those with i a multiple of 4 have none.
    if (i % 4 != 0) {
        const QDate birthday = QDate(1940, 1, 1).addDays(i * 11);
        card += "BDAY:" + birthday.toString(Qt::ISODate).toLatin1() + "\r\n";
    }
    // Photo cards have 6000 raw bytes by default, which Base64 makes 8000 characters; with
    // photoBytes of 3 KB (3072) the result is 4096 characters.
    if (i % 10 == 0 || photoBytes > 0) {
        const QByteArray photo =
            QByteArray(photoBytes > 0 ? photoBytes : 6000, char('A' + i % 26)).toBase64();
        // The first photo line holds the 27-character property name and 46 characters; each
        // further line is a space and 74 characters, so every line stays within 75 octets. For
        // 8000 characters this gives 46 characters plus 108 folded lines.
        card += "PHOTO;ENCODING=b;TYPE=JPEG:" + photo.left(46) + "\r\n";
        for (qsizetype at = 46; at < photo.size(); at += 74)
            card += ' ' + photo.mid(at, 74) + "\r\n";
    }
    card += "REV:2024-01-15T10:00:00Z\r\nEND:VCARD\r\n";
    return card;
}

// QVERIFY and QCOMPARE return only from writeFile, so the calling test records the failure but
// goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Picks which reader readBookWithPhotos times and how it stores the cards.
enum Layout { OneFilePerContact, OneFile, EvolutionBook };

} // namespace

// Needed so that QTest::addColumn and QFETCH can carry a Layout.
Q_DECLARE_METATYPE(Layout)

class BenchAddressBook : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(dir.path() + "/vdir"));
        QVERIFY(QDir().mkpath(dir.path() + "/single"));
        QByteArray all;
        for (int i = 0; i < contactCount; ++i) {
            const QByteArray card = contactCard(i);
            writeFile(dir.path() + QStringLiteral("/vdir/%1.vcf").arg(i), card);
            all += card;
        }
        writeFile(dir.path() + "/single/all.vcf", all);

        {
            // The inner block ends db and query before removeDatabase is called below; otherwise
            // the connection would still be in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
            db.setDatabaseName(dir.path() + "/contacts.db");
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("CREATE TABLE folder_id (uid TEXT PRIMARY KEY, vcard TEXT)"));
            // All inserts go into one transaction.
            QVERIFY(db.transaction());
            QVERIFY(query.prepare("INSERT INTO folder_id (uid, vcard) VALUES (?, ?)"));
            for (int i = 0; i < contactCount; ++i) {
                query.addBindValue(QString::number(i));
                query.addBindValue(QString::fromUtf8(contactCard(i)));
                QVERIFY(query.exec());
            }
            QVERIFY(db.commit());
        }
        QSqlDatabase::removeDatabase("bench");
    }

    void readFolderOneFilePerContact() { readFolder(dir.path() + "/vdir"); }
    void readFolderOneFile() { readFolder(dir.path() + "/single"); }

    void readEvolutionDatabase() {
        QList<Contact> contacts;
        QBENCHMARK {
            contacts = AddressBook::readEvolutionDatabase(dir.path() + "/contacts.db");
        }
        QCOMPARE(contacts.size(), contactCount);
    }

    void readBookWithPhotos_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("photoBytes");
        QTest::addColumn<Layout>("layout");
        // Two books with every card carrying a photo: 20,000 contacts with 3 KB photos, and 2,000
        // contacts with 50 KB photos. Each is made in all three layouts.
        for (const auto& [count, photoBytes] : {std::pair{20'000, 3 * 1024}, std::pair{2'000, 50 * 1024}}) {
            const QString book =
                QStringLiteral("%1 contacts, %2 KB photos, ").arg(count).arg(photoBytes / 1024);
            QTest::newRow(qPrintable(book + "one file per contact"))
                << count << photoBytes << OneFilePerContact;
            QTest::newRow(qPrintable(book + "one file")) << count << photoBytes << OneFile;
            QTest::newRow(qPrintable(book + "Evolution book")) << count << photoBytes << EvolutionBook;
        }
    }
    // The largest books that the bounds let be read whole, every card with a photo folded as address books
    // fold them; an Evolution book in WAL mode and closed, as Evolution leaves it.
    void readBookWithPhotos() {
        QFETCH(int, count);
        QFETCH(int, photoBytes);
        QFETCH(Layout, layout);
        // Each data row builds its own book, and the book is removed when the row ends.
        QTemporaryDir book;
        const QString database = book.path() + "/contacts.db";
        if (layout == EvolutionBook) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "book");
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("PRAGMA journal_mode = WAL"));
            QVERIFY(query.exec("CREATE TABLE folder_id (uid TEXT PRIMARY KEY, vcard TEXT)"));
            QVERIFY(db.transaction());
            QVERIFY(query.prepare("INSERT INTO folder_id (uid, vcard) VALUES (?, ?)"));
            for (int i = 0; i < count; ++i) {
                query.addBindValue(QString::number(i));
                query.addBindValue(QString::fromUtf8(contactCard(i, photoBytes)));
                QVERIFY(query.exec());
            }
            QVERIFY(db.commit());
            // The query is dropped and the connection closed before removeDatabase, so no
            // statement or open handle is left on the "book" connection.
            query = QSqlQuery();
            db.close();
        } else {
            QByteArray all;
            for (int i = 0; i < count; ++i) {
                if (layout == OneFile)
                    all += contactCard(i, photoBytes);
                else
                    writeFile(book.path() + QStringLiteral("/account%1/%2.vcf").arg(i % 3).arg(i),
                              contactCard(i, photoBytes));
            }
            if (layout == OneFile) writeFile(book.path() + "/all.vcf", all);
        }
        QSqlDatabase::removeDatabase("book");
        // Peak memory is reset here, so the figure printed afterwards covers the reads and not
        // building the book.
        resetPeakMemory();
        QList<Contact> contacts;
        AddressBook::ReadBounds bounds;
        QBENCHMARK {
            bounds = {};
            contacts = layout == EvolutionBook ? AddressBook::readEvolutionDatabase(database, bounds)
                                               : AddressBook::readFolder(book.path(), bounds);
        }
        QCOMPARE(contacts.size(), count);
        // leftOut stays false only if the reader skipped nothing, so every card of these books
        // falls within the bounds.
        QVERIFY(!bounds.leftOut);
        qInfo("peak memory %s", peakMemory().constData());
    }

private:
    // Times a folder read with the default bounds. The first result must come from card 0, which
    // checks that the N line's first name was parsed.
    static void readFolder(const QString& folder) {
        QList<Contact> contacts;
        QBENCHMARK {
            contacts = AddressBook::readFolder(folder);
        }
        QCOMPARE(contacts.size(), contactCount);
        QCOMPARE(contacts.first().firstName, QStringLiteral("Firstname0"));
    }
};

QTEST_GUILESS_MAIN(BenchAddressBook)
#include "bench_address_book.moc"
