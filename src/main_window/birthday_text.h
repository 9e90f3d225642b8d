#pragma once
// The one text form of a birth date in both lists and in the names-list files: the year, "-", the month as
// two digits, "-", the day as two digits (1970-03-05).
#include <QDate>
#include <QString>
#include <optional>

class App;

// The last two characters of "0" followed by the number: 5 gives "05", 12 gives "12".
QString twoDigits(qint64 value);

// A year as the program stores it from a date: one of two digits or fewer gets "19" in front (70 is 1970).
qint64 centuryYear(qint64 year);

QString birthdayText(qint64 year, qint64 month, qint64 day);
// Empty for an invalid date.
QString birthdayText(const QDate& date);

// The birth date held in App; empty while none is set.
QString birthdayTextOf(const App& app);

// The date a birthday text stands for, or nullopt when it gives no calendar date. The text is split at
// "-"; a text that does not split into three numbers is read at the fixed positions of the ten-character
// form. A year written with two digits or fewer gets "19" in front, so "70-03-05" and "1970-03-05" are the
// same date, while "0070-03-05" is in the year 70.
std::optional<QDate> readBirthdayText(const QString& text);
