#pragma once
// Reading people out of vCard text (versions 2.1, 3.0 and 4.0).
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct Contact {
    QString firstName;
    QString lastName;
    QDate birthday; // invalid when the card has none, or only one without year, month and day
};

namespace AddressBook {
// Every card of one file, in file order, up to maxContacts. Damaged cards are left out; nothing here fails.
QList<Contact> parseVCards(const QByteArray& bytes, qsizetype maxContacts = 1'000'000);

// Hands each card of the bytes to take, in file order, for as long as take returns true: its contact, or
// nullopt for a damaged card, so that damaged cards are counted too. Reads no more than lines physical lines
// (empty ones aside, they cost nothing), counting them down. False when take or the lines stopped the
// reading before the end.
bool parseVCards(QByteArrayView bytes, const std::function<bool(std::optional<Contact>&&)>& take,
                 qint64& lines);

// The same reading of text handed over in pieces of any size, so that a file need not be held whole: the
// cards, the lines counted and the result are those of one piece of all of it. What it keeps is bounded
// whatever the text holds: a line is kept only as far as a name or a date could need.
class VCardReader {
public:
    VCardReader(std::function<bool(std::optional<Contact>&&)> take, qint64& lines);
    ~VCardReader();
    VCardReader(const VCardReader&) = delete;
    VCardReader& operator=(const VCardReader&) = delete;

    // The next piece of the text. False once take or the lines have stopped the reading: the rest need not
    // be read.
    bool read(QByteArrayView piece);
    // The text ends here. False when take or the lines stopped the reading before the end.
    bool finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};
} // namespace AddressBook
