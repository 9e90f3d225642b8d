#pragma once
// The user's contacts. Linux has no system address book, so we read where the usual programs keep theirs:
// vCard files (KDE's personal contacts, vdir folders kept in step by sync tools) and Evolution's local books.
#include "contacts/vcard.h"

namespace AddressBook {
// What one reading of the address book may do, so that a damaged or hostile source cannot hang the program or
// exhaust its memory. Every bound is an amount of work, never a time: the same address book gives the same
// list on any machine, however busy. A real book of 20,000 contacts, photos included, stays within them.
// A .vcf file is read a piece at a time, so its size needs no bound of its own.
struct ReadBounds {
    qint64 cardBytes = 1024LL * 1024;      // one card of an Evolution book
    qint64 cards = 100'000;                // rows of one Evolution book
    qint64 heapBytes = 16LL * 1024 * 1024; // SQLite's memory while it reads a book

    // The rest is spent as the sources are read, all of them together.
    // Bytes read: of .vcf files, of Evolution cards, and of each Evolution book's write-ahead log, which
    // SQLite reads whole before the first card. 20,000 contacts with 3 KB photos take 88 MB as vCard text,
    // 2,000 with 50 KB photos 140 MB.
    qint64 totalBytes = 192LL * 1024 * 1024;
    // Past those bytes, line breaks hold no card: so many bytes of them are read on, in all, to tell whether
    // anything else follows. A file ends in one or two.
    qint64 lineBreaksPastTheBytes = 1024;
    qint64 contacts = 20'000; // cards read, damaged ones too
    qint64 files = 25'000;    // .vcf files opened: each costs some work, an empty one too
    // Lines of vCard text read, empty ones aside: a real card has a few dozen, a photo folded at 75 columns
    // one for each 55 bytes of its picture (a 50 KB photo about 920). Each costs some work however short it
    // is.
    qint64 lines = 4'000'000;
    // The characters of the contacts' first and last names, which the program keeps twice (the list and its
    // rows): a real name has a few dozen.
    qint64 nameCharacters = 2'000'000;
    // Entries are the files and folders looked at and the rows of Evolution books: a book of 20,000 contacts
    // kept one per file takes 20,000. The characters of the paths bound the memory the walk keeps (8 MB);
    // such a book in a vdir folder takes about 2.5 million.
    qint64 entries = 50'000;
    qint64 pathCharacters = 4'000'000;
    qint64 books = 100; // Evolution books opened; a user has a handful
    // SQLite's virtual-machine steps on all books; reading a book of 20,000 cards takes about 80,000.
    qint64 steps = 1'000'000;
    // Waits of 10 ms for Evolution's own server, all books together: for a lock it holds on a book, for the
    // log's index it makes as it opens one, for a book it opened or closed as it was read, before it is read
    // again, and each sleep of SQLite's own retries.
    qint64 lockWaits = 50;

    // Set when contacts that the sources hold were left out by a bound.
    bool leftOut = false;
    // Set when an Evolution book that may hold cards could not be read to its last card as it is: damaged, a
    // pipe, folder or link in one of its files' places, a log whose index is not made, a book that SQLite
    // could read only by writing beside it, or one that its writer kept locked, or changed under every
    // reading, as long as the waits allowed.
    bool bookUnread = false;
};

// All contacts of the user: the *.vcf files under $XDG_DATA_HOME/contacts/ and its subfolders, then
// Evolution's $XDG_DATA_HOME/evolution/addressbook/*/contacts.db. Never fails: a missing folder, an
// unreadable file or a damaged card gives fewer contacts. No file is opened in a way that could wait.
QList<Contact> readContacts(ReadBounds& bounds);
QList<Contact> readContacts();

// Every card of the *.vcf files in folder and its subfolders, files in path order.
QList<Contact> readFolder(const QString& folder, ReadBounds& bounds);
QList<Contact> readFolder(const QString& folder);

// Every card of an Evolution address book (SQLite), opened read-only.
QList<Contact> readEvolutionDatabase(const QString& path, ReadBounds& bounds);
QList<Contact> readEvolutionDatabase(const QString& path);
} // namespace AddressBook
