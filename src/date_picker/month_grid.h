#pragma once
// The date picker's arithmetic, free of widgets: which of the 37 day buttons shows which day, and the months
// the picker can show.
#include <QDate>
#include <optional>

// The year popup holds these years, so the picker shows January 1904 to December 2039.
constexpr int FirstPickerYear = 1904;
constexpr int LastPickerYear = 2039;

// Seven columns, Sunday first; six rows, the last holding only two buttons. A 31-day month starting on a
// Saturday needs all of them.
constexpr int DayButtonCount = 37;

struct YearMonth {
    int year;
    int month; // 1 to 12
    bool operator==(const YearMonth&) const = default;
};

// Weekday as the grid's columns count it: 1 Sunday to 7 Saturday.
int weekdaySundayFirst(const QDate& date);

struct MonthGrid {
    int firstWeekday; // of the 1st, 1 Sunday to 7 Saturday
    int days;
    // The day that day button index (0 to 36) shows, or 0 when that button is hidden.
    int dayOnButton(int index) const;
};

MonthGrid monthGrid(YearMonth month);

bool pickerCanShow(YearMonth month);

// The month after / before, or nullopt when that lies outside what the picker can show.
std::optional<YearMonth> monthAfter(YearMonth month);
std::optional<YearMonth> monthBefore(YearMonth month);

// The first day of the date's month, moved to the nearest month the picker can show. An invalid date gives
// the first month of the range.
QDate firstOfShownMonth(const QDate& date);
