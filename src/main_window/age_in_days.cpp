#include "main_window/age_in_days.h"

#include "app/app.h"
#include "toolkit/dates.h"

#include <algorithm>

namespace {

QDate dateOf(qint64 year, qint64 month, qint64 day) {
    if (month < 1 || month > 12 || day < 1) return {};
    return makeDate(year, month, std::min<qint64>(day, daysInMonth(month, year)));
}

} // namespace

QDate birthDateOf(const App& app) {
    return dateOf(app.yearOfBirth, app.monthOfBirth, app.dayOfBirth);
}

QDate chartDateOf(const App& app) {
    return dateOf(app.yearOfCalc, app.monthOfCalc, app.dayOfCalc);
}

qint64 daysFromBirthToChart(const App& app) {
    const QDate birth = birthDateOf(app);
    const QDate chart = chartDateOf(app);
    if (!birth.isValid() || !chart.isValid()) return 0;
    return birth.daysTo(chart);
}
