#include "main_window/age_in_days.h"

#include "app/app.h"
#include "toolkit/dates.h"

namespace {

// A day past the month's end runs on into the next month: the chart counts back from the chart day to the
// month's first day, so a 29 February kept by a year step must stay one day after the 28th.
QDate dateOf(qint64 year, qint64 month, qint64 day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    const QDate first = makeDate(year, month, 1);
    return first.isValid() ? first.addDays(day - 1) : QDate();
}

} // namespace

QDate birthDateOf(const App& app) {
    return dateOf(app.yearOfBirth, app.monthOfBirth, app.dayOfBirth);
}

QDate chartDateOf(const App& app) {
    return dateOf(app.yearOfCalc, app.monthOfCalc, app.dayOfCalc);
}

qint64 daysFromBirthToChart(const App& app) {
    return daysFromBirthTo(app, app.yearOfCalc, app.monthOfCalc, app.dayOfCalc);
}

qint64 daysFromBirthTo(const App& app, qint64 year, qint64 month, qint64 day) {
    const QDate birth = birthDateOf(app);
    const QDate chart = dateOf(year, month, day);
    if (!birth.isValid() || !chart.isValid()) return 0;
    return birth.daysTo(chart);
}
