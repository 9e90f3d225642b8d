// Start-up's read of an address book made to be slow or large: each case must stay under 1 s and take little
// memory, so the main window still opens at once. Each case makes its tree in a temporary folder and removes
// it; with up to a million entries that takes a few minutes in all.
// Run: build-bench/bin/bench_address_book_hostile
#include "toolkit/address_book.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool makeFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

// The program's peak memory is measured from here on.
void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

QByteArray peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return "unknown";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed();
    return "unknown";
}

} // namespace

class BenchAddressBookHostile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Set before each case: the data folder the address book is read from, empty.
    void init() {
        QVERIFY(QDir(data()).removeRecursively());
        QVERIFY(QDir().mkpath(data()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data()));
    }

    void cleanup() {
        // The link to / goes first, so that nothing below could ever follow it.
        QFile::remove(data() + "/contacts");
        QVERIFY(QDir(data()).removeRecursively());
    }

    // 100,000 empty cards whose paths are 3,800 characters long.
    void longPaths() {
        QString folder = data() + "/contacts";
        for (int level = 0; level < 14; ++level)
            folder += u'/' + QString(250, QChar(u'a' + level));
        QVERIFY(QDir().mkpath(folder));
        for (int i = 0; i < 100'000; ++i)
            QVERIFY(makeFile(folder + QStringLiteral("/%1.vcf").arg(i, 240, 10, QChar(u'0'))));
        read();
    }

    void millionEmptyFiles() {
        QVERIFY(QDir().mkpath(data() + "/contacts"));
        for (int i = 0; i < 1'000'000; ++i)
            QVERIFY(makeFile(data() + QStringLiteral("/contacts/%1.vcf").arg(i)));
        read();
    }

    // As many files as the walk looks at, together as large as the whole read may be, each a card that
    // never ends.
    void filesOfUnendedCards() {
        QVERIFY(QDir().mkpath(data() + "/contacts"));
        QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        while (card.size() < 64 * 1024 * 1024 / 100'000 - 12)
            card += "NOTE:a note\r\n";
        for (int i = 0; i < 100'000; ++i) {
            QFile file(data() + QStringLiteral("/contacts/%1.vcf").arg(i));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(card), card.size());
        }
        read();
    }

    // More folders than the walk looks at; a million would take minutes to make and remove.
    void manyFolders() {
        const QByteArray contacts = QFile::encodeName(data() + "/contacts/");
        QVERIFY(::mkdir(contacts.constData(), 0700) == 0);
        for (int i = 0; i < 150'000; ++i)
            QVERIFY(::mkdir((contacts + QByteArray::number(i)).constData(), 0700) == 0);
        read();
    }

    void linkToRoot() {
        QVERIFY(QFile::link(QStringLiteral("/"), data() + "/contacts"));
        read();
    }

    // 500 Evolution books, each a link to one database of 100,000 empty cards.
    void booksOfEmptyCards() {
        const QString database = dir.path() + "/cards.db";
        if (!QFile::exists(database)) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
                db.setDatabaseName(database);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(query.exec("CREATE TABLE folder_id (uid TEXT PRIMARY KEY, vcard TEXT)"));
                QVERIFY(query.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                   "WHERE i < 100000) INSERT INTO folder_id SELECT i, '' FROM n"));
            }
            QSqlDatabase::removeDatabase("bench");
        }
        for (int i = 0; i < 500; ++i) {
            const QString book =
                data() + QStringLiteral("/evolution/addressbook/book%1").arg(i, 3, 10, QChar(u'0'));
            QVERIFY(QDir().mkpath(book));
            QVERIFY(QFile::link(database, book + "/contacts.db"));
        }
        read();
    }

private:
    QString data() const { return dir.path() + "/data"; }

    static void read() {
        resetPeakMemory();
        QList<Contact> contacts;
        QBENCHMARK {
            contacts = AddressBook::readContacts();
        }
        qInfo("%lld contacts; peak memory %s", qint64(contacts.size()), peakMemory().constData());
    }
};

QTEST_GUILESS_MAIN(BenchAddressBookHostile)
#include "bench_address_book_hostile.moc"
