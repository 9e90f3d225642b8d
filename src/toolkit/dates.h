#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>

// Days of a month with the Gregorian leap rule. A month outside 1-12 takes February's rule.
int daysInMonth(qint64 month, qint64 year);

// A date built in one step from year, month and day; invalid when the three do not make a calendar date.
// Years count on through 0 (1 BC, a leap year as the rule above says) into the years before it.
QDate makeDate(qint64 year, qint64 month, qint64 day);

// The date in the user's long date format; empty for an invalid date.
QString longDate(const QDate& date);
