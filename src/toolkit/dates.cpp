#include "toolkit/dates.h"

#include <QLocale>
#include <limits>

int daysInMonth(qint64 month, qint64 year) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default: {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    }
}

QDate makeDate(qint64 year, qint64 month, qint64 day) {
    // QDate has no year 0: its year -1 is 1 BC, our year 0.
    const qint64 qdateYear = year > 0 ? year : year - 1;
    if (qdateYear < std::numeric_limits<int>::min() || qdateYear > std::numeric_limits<int>::max() ||
        month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    return QDate(static_cast<int>(qdateYear), static_cast<int>(month), static_cast<int>(day));
}

QString longDate(const QDate& date) {
    return QLocale().toString(date, QLocale::LongFormat);
}
