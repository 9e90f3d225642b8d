#pragma once
// The user's contacts. Linux has no system address book, so we read where the usual programs keep theirs:
// vCard files (KDE's personal contacts, vdir folders kept in step by sync tools) and Evolution's local books.
#include "toolkit/vcard.h"

#include <QDeadlineTimer>

namespace AddressBook {
// What one reading of the address book may take, so that a damaged or hostile source cannot hang the
// program or exhaust its memory. Past a bound the rest of a source is skipped, as for a damaged one.
// A real book of thousands of contacts, photos included, stays far within them.
struct ReadBounds {
    qint64 fileBytes = 32LL * 1024 * 1024; // read of one .vcf file
    qint64 cardBytes = 1024LL * 1024;      // one card of an Evolution book
    qint64 cards = 100'000;                // cards of one Evolution book
    qint64 steps = 100'000'000;            // SQLite's work on one Evolution book
    qint64 heapBytes = 64LL * 1024 * 1024; // SQLite's memory while it reads a book
    // What all sources together may still give; both are spent as they are read.
    qint64 totalBytes = 64LL * 1024 * 1024;
    qint64 contacts = 20'000;
    // The walk, all sources together, spent as it goes. Entries are the files and folders looked at and the
    // rows of Evolution books: a book of 20,000 contacts, as many as are read, kept one per file takes
    // 20,000. The characters of the paths bound the memory the walk keeps (16 MB); such a book in a vdir
    // folder takes about 2.5 million.
    qint64 entries = 100'000;
    qint64 pathCharacters = 8'000'000;
    qint64 books = 100; // Evolution books opened; a user has a handful
    // The whole read, counted from when the bounds are made; SQLite's time too. A real book of 2,000
    // contacts takes 30 ms. A file being read when it runs out is read to its end, and one of 32 MB takes
    // 0.2 s, so the main window, which waits for the read, still opens within a second.
    QDeadlineTimer deadline = QDeadlineTimer(500);
};

// All contacts of the user: the *.vcf files under $XDG_DATA_HOME/contacts/ and its subfolders, then
// Evolution's $XDG_DATA_HOME/evolution/addressbook/*/contacts.db. Never fails: a missing folder, an
// unreadable file or a damaged card gives fewer contacts.
QList<Contact> readContacts(ReadBounds bounds = {});

// Every card of the *.vcf files in folder and its subfolders, files in path order.
QList<Contact> readFolder(const QString& folder, ReadBounds& bounds);
QList<Contact> readFolder(const QString& folder);

// Every card of an Evolution address book (SQLite), opened read-only.
QList<Contact> readEvolutionDatabase(const QString& path, ReadBounds& bounds);
QList<Contact> readEvolutionDatabase(const QString& path);
} // namespace AddressBook
