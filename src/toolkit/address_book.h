#pragma once
// The user's contacts. Linux has no system address book, so we read where the usual programs keep theirs:
// vCard files (KDE's personal contacts, vdir folders kept in step by sync tools) and Evolution's local books.
#include "toolkit/vcard.h"

namespace AddressBook {
// All contacts of the user: the *.vcf files under $XDG_DATA_HOME/contacts/ and its subfolders, then
// Evolution's $XDG_DATA_HOME/evolution/addressbook/*/contacts.db. Never fails: a missing folder, an
// unreadable file or a damaged card gives fewer contacts.
QList<Contact> readContacts();

// Every card of the *.vcf files in folder and its subfolders, files in path order.
QList<Contact> readFolder(const QString& folder);

// Every card of an Evolution address book (SQLite), opened read-only.
QList<Contact> readEvolutionDatabase(const QString& path);
} // namespace AddressBook
