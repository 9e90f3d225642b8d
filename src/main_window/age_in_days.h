#pragma once
// The age in days on the chart date, counted on calendar dates alone (no clock time, no time zone).
#include <QDate>

class App;

// The birth date and the chart date held in App. A day past the end of its month (a 29 February kept by a
// year step) runs on into the next month. Invalid when no date is set (day or month 0).
QDate birthDateOf(const App& app);
QDate chartDateOf(const App& app);

// Signed whole days from the birth date to the chart date; 0 when either date is not set.
qint64 daysFromBirthToChart(const App& app);
// The same to another chart date, given as App keeps one.
qint64 daysFromBirthTo(const App& app, qint64 year, qint64 month, qint64 day);
