#include "toolkit/address_book.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace {

bool walkSpent(const AddressBook::ReadBounds& bounds) {
    return bounds.entries <= 0 || bounds.pathCharacters <= 0 || bounds.deadline.hasExpired();
}

// Calls visit with each entry of folder, and of its subfolders when asked, while the bounds last. Links to
// folders and hidden folders are not entered: a link may lead to / or back up into a loop. Every entry
// counts, hidden ones and those visit skips too, so that no folder is read on without end.
template <typename Visit>
void walk(const QString& folder, bool subfolders, AddressBook::ReadBounds& bounds, Visit visit) {
    QStringList folders{folder};
    for (qsizetype next = 0; next < folders.size(); ++next) {
        QDirIterator entries(folders[next],
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            if (walkSpent(bounds)) return;
            const QFileInfo entry = entries.nextFileInfo();
            --bounds.entries;
            bounds.pathCharacters -= entry.filePath().size();
            if (entry.fileName().startsWith(u'.')) continue;
            if (subfolders && entry.isDir() && !entry.isSymLink()) folders.append(entry.filePath());
            visit(entry);
        }
    }
}

} // namespace

QList<Contact> AddressBook::readContacts(ReadBounds bounds) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) return {};
    QList<Contact> contacts = readFolder(dataHome + QStringLiteral("/contacts"), bounds);
    const QDir books(dataHome + QStringLiteral("/evolution/addressbook"));
    QStringList names;
    walk(books.path(), false, bounds, [&names](const QFileInfo& entry) {
        if (entry.isDir()) names.append(entry.fileName());
    });
    names.sort();
    for (const QString& book : std::as_const(names))
        contacts += readEvolutionDatabase(books.filePath(book + QStringLiteral("/contacts.db")), bounds);
    return contacts;
}

QList<Contact> AddressBook::readFolder(const QString& folder) {
    ReadBounds bounds;
    return readFolder(folder, bounds);
}

QList<Contact> AddressBook::readFolder(const QString& folder, ReadBounds& bounds) {
    if (folder.isEmpty()) return {};
    // Only regular files: opening a pipe or a device would wait forever.
    QStringList paths;
    walk(folder, true, bounds, [&paths](const QFileInfo& entry) {
        if (entry.fileName().endsWith(QStringLiteral(".vcf"), Qt::CaseInsensitive) && entry.isFile())
            paths.append(entry.filePath());
    });
    paths.sort();

    QList<Contact> contacts;
    for (const QString& path : paths) {
        if (bounds.totalBytes <= 0 || bounds.contacts <= 0 || bounds.deadline.hasExpired()) break;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        // A card cut off by the bound is left out, as one cut off by the end of a file.
        const QByteArray bytes = file.read(std::min({file.size(), bounds.fileBytes, bounds.totalBytes}));
        bounds.totalBytes -= bytes.size();
        const QList<Contact> read = parseVCards(bytes, bounds.contacts);
        bounds.contacts -= read.size();
        contacts += read;
    }
    return contacts;
}

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

// How often SQLite reports its progress, in virtual machine steps.
constexpr int stepsPerProgressCall = 1000;

struct Progress {
    qint64 callsLeft;
    QDeadlineTimer deadline;

    bool over() const { return callsLeft < 0 || deadline.hasExpired(); }
};

// SQLite's memory is bounded for the whole process while a book is read, then as it was.
class HeapLimit {
public:
    explicit HeapLimit(qint64 bytes) : previous_(sqlite3_hard_heap_limit64(-1)) {
        sqlite3_hard_heap_limit64(previous_ > 0 ? std::min<qint64>(previous_, bytes) : bytes);
    }
    ~HeapLimit() { sqlite3_hard_heap_limit64(previous_); }
    HeapLimit(const HeapLimit&) = delete;
    HeapLimit& operator=(const HeapLimit&) = delete;

private:
    sqlite3_int64 previous_;
};

// Only a real table whose cards are stored: a view, a virtual table or a computed column may make
// SQLite work without end for each card.
bool hasStoredCards(sqlite3* db) {
    const Statement isTable = prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                          "AND lower(name) = 'folder_id' AND sql NOT LIKE 'CREATE VIRTUAL%'");
    if (!isTable || sqlite3_step(isTable.get()) != SQLITE_ROW) return false;
    // 0: an ordinary column; 3: a generated column that is stored, and so read like one.
    const Statement column =
        prepare(db, "SELECT hidden FROM pragma_table_xinfo('folder_id') WHERE lower(name) = 'vcard'");
    if (!column || sqlite3_step(column.get()) != SQLITE_ROW) return false;
    const int hidden = sqlite3_column_int(column.get(), 0);
    return hidden == 0 || hidden == 3;
}

// The card's bytes as UTF-8: SQLite converts text kept in UTF-16; a blob is taken as it is.
QByteArrayView cardBytes(sqlite3_stmt* statement) {
    const char* data = nullptr;
    if (sqlite3_column_type(statement, 0) == SQLITE_TEXT)
        data = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
        data = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    const int size = sqlite3_column_bytes(statement, 0);
    return data && size > 0 ? QByteArrayView(data, size) : QByteArrayView();
}

} // namespace

QList<Contact> AddressBook::readEvolutionDatabase(const QString& path) {
    ReadBounds bounds;
    return readEvolutionDatabase(path, bounds);
}

QList<Contact> AddressBook::readEvolutionDatabase(const QString& path, ReadBounds& bounds) {
    // Opening a missing database would create it.
    if (bounds.totalBytes <= 0 || bounds.contacts <= 0 || bounds.books <= 0 || walkSpent(bounds) ||
        !QFileInfo(path).isFile())
        return {};
    --bounds.books;
    const HeapLimit heapLimit(bounds.heapBytes);
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    const Database db(handle);
    if (opened != SQLITE_OK) return {};
    // Evolution's data server may be writing; never wait long for it.
    sqlite3_busy_timeout(db.get(), 500);
    // A far larger value is refused by SQLite before it is read into memory. The bound is on a whole row
    // too (the schema's rows among them), so it leaves room beyond the card.
    constexpr qint64 rowRoom = 64 * 1024;
    sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH,
                  int(std::clamp<qint64>(bounds.cardBytes + rowRoom, rowRoom, 1'000'000'000)));
    // Whatever a hostile database makes SQLite do, it stops after a bounded amount of work and time.
    Progress progress{bounds.steps / stepsPerProgressCall, bounds.deadline};
    sqlite3_progress_handler(
        db.get(), stepsPerProgressCall,
        [](void* context) {
            auto* p = static_cast<Progress*>(context);
            --p->callsLeft;
            return p->over() ? 1 : 0;
        },
        &progress);
    if (!hasStoredCards(db.get())) return {};

    // Each card is fetched on its own, so that one too large is skipped and the rest still read.
    QList<sqlite3_int64> rows;
    const Statement listRows = prepare(db.get(), "SELECT rowid FROM folder_id");
    if (!listRows) return {};
    while (rows.size() < bounds.cards && bounds.entries > 0 && sqlite3_step(listRows.get()) == SQLITE_ROW) {
        rows.append(sqlite3_column_int64(listRows.get(), 0));
        --bounds.entries;
    }

    QList<Contact> contacts;
    const Statement readCard = prepare(db.get(), "SELECT vcard FROM folder_id WHERE rowid = ?");
    if (!readCard) return {};
    for (const sqlite3_int64 row : rows) {
        if (bounds.totalBytes <= 0 || bounds.contacts <= 0 || progress.over()) break;
        sqlite3_reset(readCard.get());
        sqlite3_bind_int64(readCard.get(), 1, row);
        if (sqlite3_step(readCard.get()) != SQLITE_ROW) continue;
        const QByteArrayView card = cardBytes(readCard.get());
        if (card.isEmpty() || card.size() > bounds.cardBytes) continue;
        bounds.totalBytes -= card.size();
        const QList<Contact> read =
            parseVCards(QByteArray::fromRawData(card.data(), card.size()), bounds.contacts);
        bounds.contacts -= read.size();
        contacts += read;
    }
    return contacts;
}
