#include "toolkit/address_book.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <atomic>

QList<Contact> AddressBook::readContacts() {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) return {};
    QList<Contact> contacts = readFolder(dataHome + QStringLiteral("/contacts"));
    const QDir books(dataHome + QStringLiteral("/evolution/addressbook"));
    for (const QString& book : books.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        contacts += readEvolutionDatabase(books.filePath(book + QStringLiteral("/contacts.db")));
    return contacts;
}

QList<Contact> AddressBook::readFolder(const QString& folder) {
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
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        contacts += parseVCards(file.readAll());
    }
    return contacts;
}

QList<Contact> AddressBook::readEvolutionDatabase(const QString& path) {
    // Opening a missing database would create it.
    if (!QFileInfo(path).isFile()) return {};
    static std::atomic<int> serial{0};
    const QString connection = QStringLiteral("orvanta-address-book-%1").arg(++serial);
    QList<Contact> contacts;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Evolution's data server may be writing; never wait long for it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=500"));
        if (db.open()) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (query.exec(QStringLiteral("SELECT vcard FROM folder_id")))
                while (query.next())
                    contacts += parseVCards(query.value(0).toByteArray());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return contacts;
}
