#include "toolkit/address_book.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

QList<Contact> AddressBook::readContacts(ReadBounds bounds) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) return {};
    QList<Contact> contacts = readFolder(dataHome + QStringLiteral("/contacts"), bounds);
    const QDir books(dataHome + QStringLiteral("/evolution/addressbook"));
    for (const QString& book : books.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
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
    QDirIterator files(folder, {QStringLiteral("*.vcf")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        if (files.fileInfo().isFile()) paths.append(files.filePath());
    }
    paths.sort();

    QList<Contact> contacts;
    for (const QString& path : paths) {
        if (bounds.totalBytes <= 0) break;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        // A card cut off by the bound is left out, as one cut off by the end of a file.
        const QByteArray bytes = file.read(std::min({file.size(), bounds.fileBytes, bounds.totalBytes}));
        bounds.totalBytes -= bytes.size();
        contacts += parseVCards(bytes);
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

} // namespace

QList<Contact> AddressBook::readEvolutionDatabase(const QString& path) {
    ReadBounds bounds;
    return readEvolutionDatabase(path, bounds);
}

QList<Contact> AddressBook::readEvolutionDatabase(const QString& path, ReadBounds& bounds) {
    // Opening a missing database would create it.
    if (bounds.totalBytes <= 0 || !QFileInfo(path).isFile()) return {};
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
    // Whatever a hostile database makes SQLite do, it stops after a bounded amount of work.
    qint64 progressCalls = bounds.steps / stepsPerProgressCall;
    sqlite3_progress_handler(
        db.get(), stepsPerProgressCall,
        [](void* calls) { return --*static_cast<qint64*>(calls) < 0 ? 1 : 0; }, &progressCalls);

    // Only a real table of that name: a view or a virtual table may compute rows without end.
    const Statement isTable =
        prepare(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' "
                          "AND lower(name) = 'folder_id' AND sql NOT LIKE 'CREATE VIRTUAL%'");
    if (!isTable || sqlite3_step(isTable.get()) != SQLITE_ROW) return {};

    // Each card is fetched on its own, so that one too large is skipped and the rest still read.
    QList<sqlite3_int64> rows;
    const Statement listRows = prepare(db.get(), "SELECT rowid FROM folder_id");
    if (!listRows) return {};
    while (rows.size() < bounds.cards && sqlite3_step(listRows.get()) == SQLITE_ROW)
        rows.append(sqlite3_column_int64(listRows.get(), 0));

    QList<Contact> contacts;
    const Statement readCard = prepare(db.get(), "SELECT vcard FROM folder_id WHERE rowid = ?");
    if (!readCard) return {};
    for (const sqlite3_int64 row : rows) {
        if (bounds.totalBytes <= 0 || progressCalls < 0) break;
        sqlite3_reset(readCard.get());
        sqlite3_bind_int64(readCard.get(), 1, row);
        if (sqlite3_step(readCard.get()) != SQLITE_ROW) continue;
        const auto* data = static_cast<const char*>(sqlite3_column_blob(readCard.get(), 0));
        const int size = sqlite3_column_bytes(readCard.get(), 0);
        if (!data || size <= 0 || size > bounds.cardBytes) continue;
        bounds.totalBytes -= size;
        contacts += parseVCards(QByteArray::fromRawData(data, size));
    }
    return contacts;
}
