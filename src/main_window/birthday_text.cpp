#include "main_window/birthday_text.h"

#include "main_window/age_in_days.h"
#include "toolkit/dates.h"
#include "toolkit/text_functions.h"

#include <QStringList>

namespace {

bool isNumber(const QString& text) {
    if (text.isEmpty() || text.size() > 9) return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

} // namespace

QString twoDigits(qint64 value) {
    return Right(QStringLiteral("0") + Str(value), 2);
}

qint64 centuryYear(qint64 year) {
    const QString text = Str(year);
    return text.size() <= 2 ? truncToInt(Val(QStringLiteral("19") + text)) : year;
}

QString birthdayText(qint64 year, qint64 month, qint64 day) {
    // A year of one or two digits is written with four, or it would read back as a year of the 1900s.
    QString yearText = Str(year);
    if (year > 0 && yearText.size() <= 2) yearText = Right(QStringLiteral("000") + yearText, 4);
    return yearText + u'-' + twoDigits(month) + u'-' + twoDigits(day);
}

QString birthdayText(const QDate& date) {
    if (!date.isValid()) return {};
    return birthdayText(date.year(), date.month(), date.day());
}

QString birthdayTextOf(const App& app) {
    return birthdayText(birthDateOf(app));
}

std::optional<QDate> readBirthdayText(const QString& text) {
    const QString t = text.trimmed();
    QStringList parts = t.split(u'-');
    const bool split = parts.size() == 3 && isNumber(parts[0]) && isNumber(parts[1]) && isNumber(parts[2]);
    if (!split) parts = {Left(t, 4), Mid(t, 6, 2), Mid(t, 9, 2)};
    for (const QString& part : parts) {
        if (!isNumber(part)) return std::nullopt;
    }
    qint64 year = parts[0].toLongLong();
    if (year <= 0) return std::nullopt; // the calendar has no year 0
    // Only a year written with one or two digits is a year of the 1900s: "0070" is the year 70.
    if (parts[0].size() <= 2) year = centuryYear(year);
    const QDate date = makeDate(year, parts[1].toLongLong(), parts[2].toLongLong());
    if (!date.isValid()) return std::nullopt;
    return date;
}
