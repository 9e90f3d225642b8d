// Start-up's read of an address book made to be slow or large, alone and all together: the main window's list
// must be filled within 1 s with the program under 100 MB at its peak, however the book is made, as long as
// it lies within the reader's bounds (past them the rest is skipped). Each case makes its home in a temporary
// folder and removes it; with up to a million entries that takes some minutes in all.
// Run: build-bench/bin/bench_address_book_hostile [case ...]
#include "app/app.h"
#include "bench_support.h"
#include "main_window/data_win.h"
#include "contacts/address_book.h"
#include "toolkit/seams.h"

#include <QApplication>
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

bool makeFile(const QString& path, const QByteArray& bytes = {}) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// head, then filler count times, then tail: written as it goes, never held whole.
bool writeFile(const QString& path, const QByteArray& head, const QByteArray& filler, qint64 count,
               const QByteArray& tail) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size()) return false;
    for (qint64 i = 0; i < count; ++i)
        if (file.write(filler) != filler.size()) return false;
    return file.write(tail) == tail.size();
}

QByteArray card(const QByteArray& lines) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
}

// Each of the four files of a shape takes a quarter of the bytes the reader may read.
const qint64 fileBound = AddressBook::ReadBounds().totalBytes / 4;

// head, then filler as often as fits one file, then tail.
QByteArray upToTheFileBound(const QByteArray& head, const QByteArray& filler, const QByteArray& tail) {
    const qsizetype room = fileBound - head.size() - tail.size();
    return head + filler.repeated(room / filler.size()) + tail;
}

// Cards, one after another, as many as fit one file.
QByteArray cardsUpToTheFileBound(const QByteArray& one) {
    return one.repeated(fileBound / one.size());
}

QByteArray birthdayCard(const QByteArray& first, const QByteArray& last) {
    return card("N:" + last + ";" + first + ";;;\r\nBDAY:1970-03-05\r\n");
}

// A 20,000-card book as Evolution keeps it, with a birthday on each card.
void createBook(const QString& path, int cards, const QString& mode = QStringLiteral("DELETE")) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA journal_mode = " + mode));
        QVERIFY(
            query.exec("CREATE TABLE folder_id (uid TEXT PRIMARY KEY, Rev TEXT, file_as TEXT, vcard TEXT)"));
        QVERIFY(db.transaction());
        QVERIFY(query.prepare("INSERT INTO folder_id (uid, vcard) VALUES (?, ?)"));
        for (int i = 0; i < cards; ++i) {
            query.addBindValue(QStringLiteral("pas-id-%1").arg(i));
            query.addBindValue(QString::fromLatin1(
                birthdayCard("Firstname" + QByteArray::number(i), "Lastname" + QByteArray::number(i))));
            QVERIFY(query.exec());
        }
        QVERIFY(db.commit());
    }
    QSqlDatabase::removeDatabase("bench");
}

} // namespace

class BenchAddressBookHostile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    App* app = nullptr;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        qputenv("HOME", QFile::encodeName(dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + "/config"));
        seams().tell = [](QWidget*, const QString& text) { qInfo("told: %s", qPrintable(text)); };
        app = new App();
        app->Event_Open();
    }

    void cleanupTestCase() {
        delete dataWIn::openInstance();
        delete app;
    }

    // Set before each case: the data folder the address book is read from, empty.
    void init() {
        QVERIFY(QDir(data()).removeRecursively());
        QVERIFY(QDir().mkpath(data()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data()));
    }

    void cleanup() {
        // Links to / go first, so that nothing below could ever follow them.
        QFile::remove(contacts());
        QFile::remove(contacts() + "/root");
        QVERIFY(QDir(data()).removeRecursively());
    }

    // 100,000 empty cards whose paths are 3,800 characters long.
    void longPaths() {
        makeLongPaths();
        measure();
    }

    void millionEmptyFiles() {
        makeEmptyFiles(1'000'000);
        measure();
    }

    // As many files as the walk looks at, together as large as the read may be, each a card that never ends.
    void filesOfUnendedCards() {
        makeUnendedCards();
        measure();
    }

    // More folders than the walk looks at; a million would take minutes to make and remove.
    void manyFolders() {
        makeFolders();
        measure();
    }

    void linkToRoot() {
        QVERIFY(QFile::link(QStringLiteral("/"), contacts()));
        measure();
    }

    // The slowest shapes of a vCard file, each a file of a quarter of the bytes the reader may read.
    void slowFiles() {
        makeSlowFiles();
        measure();
    }

    // Cards of full names of 65,000 characters, a name too long to take that is judged by its size.
    void longFullNames() {
        makeLongFullNames();
        measure();
    }

    // Contacts with first and last names of 1,000 characters and a birthday, as many as the bytes allow.
    void longNames() {
        makeLongNames();
        measure();
    }

    // 500 Evolution books, each a link to one database of 100,000 empty cards.
    void booksOfEmptyCards() {
        makeBooksOfEmptyCards();
        measure();
    }

    // Books in WAL mode whose writer died, their logs as large as the bytes allow, and one of 2 GB.
    void booksWithLogs() {
        makeBooksWithLogs();
        measure();
    }

    // A book whose schema is as large as the bytes allow: SQLite reads it whole before the first card.
    void bookOfHugeSchema() {
        makeBookOfHugeSchema();
        measure();
    }

    // A real Evolution book of 20,000 contacts, for comparison.
    void evolutionBook() {
        createBook(data() + "/evolution/addressbook/system/contacts.db", 20'000);
        measure();
    }

    // Every shape above in one home, those made of many entries with a fifth of them each, so that every
    // shape is reached and every bound is spent.
    void everything() {
        makeEmptyFiles(20'000);
        makeLongPaths(20'000);
        makeFolders(30'000);
        QVERIFY(QFile::link(QStringLiteral("/"), contacts() + "/root"));
        makeSlowFiles();
        makeLongFullNames();
        makeLongNames();
        makeUnendedCards(20'000);
        makeBooksOfEmptyCards();
        makeBooksWithLogs();
        makeBookOfHugeSchema();
        measure();
    }

    // One name line of 190 MB, nearly all the bytes the reader may read: it is kept only as far as the reader
    // keeps a line, and the card is left out.
    void nameLineOf190MB() {
        QVERIFY(QDir().mkpath(contacts()));
        QVERIFY(writeFile(contacts() + "/name.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;",
                          QByteArray(1024 * 1024, 'x'), 190,
                          "\r\nEND:VCARD\r\n" + card("N:Roe;Jane\r\nBDAY:1970-03-05\r\n")));
        measure();
    }

    // A file as large as the bytes allow of cards with three name lines of 64 KB, the most that is decoded:
    // without a first or last name, each of the three is read whole. Quoted-printable letters of two bytes
    // left as they are take the longest to decode; ISO-2022-JP takes as long as the slowest charsets tried
    // (UTF-7, ISO-2022-KR). Latin-1 letters in a code page that is not named, as older writers write their
    // own, or named but unknown, are not UTF-8, so read as Latin-1.
    void longNameLines_data() {
        QTest::addColumn<QByteArray>("line");
        const auto quotedPrintable = [](const QByteArray& params) {
            const QByteArray head = "N;" + params + "ENCODING=QUOTED-PRINTABLE:;;";
            return head + QByteArray("\xC3\xA9").repeated((64 * 1024 - head.size()) / 2);
        };
        QTest::newRow("quoted-printable UTF-8") << quotedPrintable({});
        QTest::newRow("quoted-printable ISO-2022-JP") << quotedPrintable("CHARSET=ISO-2022-JP;");
        QTest::newRow("Latin-1, no CHARSET") << ("N:;;" + QByteArray(65'000, '\xE9'));
        QTest::newRow("Latin-1, CHARSET=X-UNKNOWN") << ("N;CHARSET=X-UNKNOWN:;;" + QByteArray(65'000, '\xE9'));
    }
    void longNameLines() {
        QFETCH(QByteArray, line);
        makeCardsOfThreeNames(line);
        measure();
    }

private:
    QString data() const { return dir.path() + "/data"; }
    QString contacts() const { return data() + "/contacts"; }

    void makeLongPaths(int count = 100'000) {
        QString folder = contacts();
        for (int level = 0; level < 14; ++level)
            folder += u'/' + QString(250, QChar(u'a' + level));
        QVERIFY(QDir().mkpath(folder));
        for (int i = 0; i < count; ++i)
            QVERIFY(makeFile(folder + QStringLiteral("/%1.vcf").arg(i, 240, 10, QChar(u'0'))));
    }

    void makeEmptyFiles(int count) {
        QVERIFY(QDir().mkpath(contacts() + "/empty"));
        for (int i = 0; i < count; ++i)
            QVERIFY(makeFile(contacts() + QStringLiteral("/empty/%1.vcf").arg(i)));
    }

    void makeUnendedCards(int count = 100'000) {
        QVERIFY(QDir().mkpath(contacts() + "/unended"));
        QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        while (card.size() < AddressBook::ReadBounds().totalBytes / 100'000 - 12)
            card += "NOTE:a note\r\n";
        for (int i = 0; i < count; ++i)
            QVERIFY(makeFile(contacts() + QStringLiteral("/unended/%1.vcf").arg(i), card));
    }

    void makeFolders(int count = 150'000) {
        const QByteArray folders = QFile::encodeName(contacts() + "/folders/");
        QVERIFY(QDir().mkpath(contacts() + "/folders"));
        for (int i = 0; i < count; ++i)
            QVERIFY(::mkdir((folders + QByteArray::number(i)).constData(), 0700) == 0);
    }

    void makeSlowFiles() {
        QVERIFY(QDir().mkpath(contacts() + "/slow"));
        const QByteArray jane = card("N:Roe;Jane\r\nBDAY:1970-03-05\r\n");
        const QByteArray shapes[] = {
            upToTheFileBound(card("N:Doe;John\r\n"), "\r", jane),
            upToTheFileBound("BEGIN:VCARD\r\nN:Doe;John\r\nNOTE:x", "\r\n x", "\r\nEND:VCARD\r\n" + jane),
            upToTheFileBound("BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:Doe;Jo", "=\r\n",
                             "hn\r\nEND:VCARD\r\n" + jane),
            upToTheFileBound("BEGIN:VCARD\r\nN:Doe;Jo", "\r\n h", "n\r\nEND:VCARD\r\n" + jane),
        };
        for (int i = 0; i < 4; ++i)
            QVERIFY(makeFile(contacts() + QStringLiteral("/slow/%1.vcf").arg(i), shapes[i]));
    }

    void makeLongFullNames() {
        QVERIFY(QDir().mkpath(contacts() + "/fullnames"));
        const QByteArray file = cardsUpToTheFileBound(card("FN:" + QByteArray(65'000, 'a') + "\r\n"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(makeFile(contacts() + QStringLiteral("/fullnames/%1.vcf").arg(i), file));
    }

    void makeLongNames() {
        QVERIFY(QDir().mkpath(contacts() + "/names"));
        const QByteArray file =
            cardsUpToTheFileBound(birthdayCard(QByteArray(1000, 'f'), QByteArray(1000, 'l')));
        for (int i = 0; i < 4; ++i)
            QVERIFY(makeFile(contacts() + QStringLiteral("/names/%1.vcf").arg(i), file));
    }

    void makeBooksOfEmptyCards() {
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
    }

    // A book whose cards all lie in its log, as when the writer died before a checkpoint: copied, with the
    // log's index, while the writer still has it open.
    void makeBooksWithLogs() {
        const QString made = dir.path() + "/logged";
        if (!QFile::exists(made + "/contacts.db-wal")) {
            QVERIFY(QDir().mkpath(made));
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
            db.setDatabaseName(dir.path() + "/writer.db");
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("PRAGMA journal_mode = WAL"));
            QVERIFY(query.exec("PRAGMA wal_autocheckpoint = 0"));
            QVERIFY(query.exec("CREATE TABLE folder_id (uid TEXT PRIMARY KEY, vcard TEXT)"));
            // A log that fills a tenth of the bytes; every card is written again and again, as edits do.
            const qint64 logBytes = AddressBook::ReadBounds().totalBytes / 10;
            for (int round = 0; QFileInfo(dir.path() + "/writer.db-wal").size() < logBytes - 2'000'000;
                 ++round) {
                QVERIFY(db.transaction());
                QVERIFY(query.prepare("INSERT OR REPLACE INTO folder_id (uid, vcard) VALUES (?, ?)"));
                for (int i = 0; i < 500; ++i) {
                    query.addBindValue(QString::number(i));
                    query.addBindValue(QString::fromLatin1(
                        birthdayCard("First" + QByteArray::number(round), "Last" + QByteArray::number(i))));
                    QVERIFY(query.exec());
                }
                QVERIFY(db.commit());
            }
            QVERIFY(QFile::copy(dir.path() + "/writer.db", made + "/contacts.db"));
            QVERIFY(QFile::copy(dir.path() + "/writer.db-wal", made + "/contacts.db-wal"));
            QVERIFY(QFile::copy(dir.path() + "/writer.db-shm", made + "/contacts.db-shm"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("writer");
        }
        for (int i = 0; i < 20; ++i) {
            const QString book =
                data() + QStringLiteral("/evolution/addressbook/logged%1").arg(i, 2, 10, QChar(u'0'));
            QVERIFY(QDir().mkpath(book));
            QVERIFY(QFile::copy(made + "/contacts.db", book + "/contacts.db"));
            QVERIFY(QFile::copy(made + "/contacts.db-wal", book + "/contacts.db-wal"));
            QVERIFY(QFile::copy(made + "/contacts.db-shm", book + "/contacts.db-shm"));
        }
        // A log of 2 GB beside a database of 4 KB; sparse, so that making it is quick.
        const QString huge = data() + "/evolution/addressbook/huge";
        QVERIFY(QDir().mkpath(huge));
        QVERIFY(QFile::copy(made + "/contacts.db", huge + "/contacts.db"));
        QFile log(huge + "/contacts.db-wal");
        QVERIFY(log.open(QIODevice::WriteOnly));
        QVERIFY(log.write(readAll(made + "/contacts.db-wal")) > 0);
        QVERIFY(log.resize(qint64(2) << 30));
    }

    // A file as large as the bytes allow of vCard 2.1 cards, each with the name line three times.
    void makeCardsOfThreeNames(const QByteArray& name) {
        QVERIFY(QDir().mkpath(contacts()));
        const QByteArray one =
            "BEGIN:VCARD\r\nVERSION:2.1\r\n" + (name + "\r\n").repeated(3) + "END:VCARD\r\n";
        QVERIFY(writeFile(contacts() + "/names.vcf", {}, one,
                          AddressBook::ReadBounds().totalBytes / one.size(), {}));
    }

    void makeBookOfHugeSchema() {
        const QString made = dir.path() + "/schema.db";
        if (!QFile::exists(made)) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema");
                db.setDatabaseName(made);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(query.exec("CREATE TABLE folder_id (uid TEXT PRIMARY KEY, vcard TEXT)"));
                QStringList columns;
                for (int i = 0; i < 40; ++i)
                    columns << QStringLiteral("c%1 TEXT DEFAULT '%2' CHECK (length(c%1) < 1000)")
                                   .arg(i)
                                   .arg(QString(40, u'x'));
                QVERIFY(db.transaction());
                for (int table = 0; QFileInfo(made).size() + qint64(table) * 8000 <
                                    AddressBook::ReadBounds().totalBytes * 7 / 10;
                     ++table)
                    QVERIFY(query.exec(
                        QStringLiteral("CREATE TABLE t%1 (%2)").arg(table).arg(columns.join(", "))));
                QVERIFY(db.commit());
            }
            QSqlDatabase::removeDatabase("schema");
        }
        const QString book = data() + "/evolution/addressbook/schema";
        QVERIFY(QDir().mkpath(book));
        QVERIFY(QFile::copy(made, book + "/contacts.db"));
    }

    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The read alone, then the main window's list as the program fills it at start and on "Refresh list".
    void measure() {
        AddressBook::ReadBounds bounds;
        const qsizetype read = AddressBook::readContacts(bounds).size();
        qInfo("%lld contacts read, %s; %lld entries, %lld bytes and %lld steps left", qint64(read),
              bounds.leftOut ? "some left out" : "none left out", bounds.entries, bounds.totalBytes,
              bounds.steps);
        dataWIn* window = dataWIn::instance();
        resetPeakMemory();
        QBENCHMARK {
            window->readAddressBook();
        }
        QCoreApplication::processEvents();
        qInfo("%d contacts listed; peak memory %s", window->Listbox1()->ListCount(),
              peakMemory().constData());
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ORVANTA_OFFSCREEN);
    // Making the homes takes minutes, longer than Qt Test's watchdog waits by default.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication application(argc, argv);
    BenchAddressBookHostile bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_address_book_hostile.moc"
