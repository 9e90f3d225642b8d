/*
 * Widget-free arithmetic for the picker: weekday numbering, which button shows which day, and
 * stepping months within 1904 to 2039.
 */
#include "date_picker/month_grid.h"

#include "toolkit/dates.h"

int weekdaySundayFirst(const QDate& date) {
    // Qt counts Monday 1 to Sunday 7; % 7 + 1 maps Sunday 7 to 1 and Saturday 6 to 7.
    return date.dayOfWeek() % 7 + 1;
}

int MonthGrid::dayOnButton(int index) const {
    // The 1st stands in the column of its weekday in the first row.
    const int day = index + 2 - firstWeekday;
    return day >= 1 && day <= days ? day : 0;
}

MonthGrid monthGrid(YearMonth month) {
    return {weekdaySundayFirst(QDate(month.year, month.month, 1)), daysInMonth(month.month, month.year)};
}

bool pickerCanShow(YearMonth month) {
    return month.year >= FirstPickerYear && month.year <= LastPickerYear && month.month >= 1 &&
           month.month <= 12;
}

std::optional<YearMonth> monthAfter(YearMonth month) {
    const YearMonth next =
        month.month >= 12 ? YearMonth{month.year + 1, 1} : YearMonth{month.year, month.month + 1};
    // The start month is checked too, so a month outside the range never steps back into it.
    if (!pickerCanShow(month) || !pickerCanShow(next)) return std::nullopt;
    return next;
}

std::optional<YearMonth> monthBefore(YearMonth month) {
    const YearMonth previous =
        month.month <= 1 ? YearMonth{month.year - 1, 12} : YearMonth{month.year, month.month - 1};
    if (!pickerCanShow(month) || !pickerCanShow(previous)) return std::nullopt;
    return previous;
}

QDate firstOfShownMonth(const QDate& date) {
    if (!date.isValid() || date.year() < FirstPickerYear) return QDate(FirstPickerYear, 1, 1);
    if (date.year() > LastPickerYear) return QDate(LastPickerYear, 12, 1);
    return QDate(date.year(), date.month(), 1);
}
