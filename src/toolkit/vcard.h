#pragma once
// Reading people out of vCard text (versions 2.1, 3.0 and 4.0).
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct Contact {
    QString firstName;
    QString lastName;
    QDate birthday; // invalid when the card has none, or only one without year, month and day
};

namespace AddressBook {
// Every card of one file, in file order, up to maxContacts. Damaged cards are left out; nothing here fails.
QList<Contact> parseVCards(const QByteArray& bytes, qsizetype maxContacts = 1'000'000);
} // namespace AddressBook
