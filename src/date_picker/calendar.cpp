/*
 * Builds the modal date picker from spec tables: month and year popups, a 37-button day grid under
 * seven weekday labels, and three navigation buttons, all found again by name. GetDate sets a
 * month, runs the window and reads whichDate back. Every change of month goes through showMonth,
 * which stores the first of that month in whichDate and calls update to move the popups and
 * relabel the grid. The popups' Change handlers feed back into showMonth, so the popups and
 * whichDate stay in step.
 */
#include "date_picker/calendar.h"

#include "date_picker/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/dates.h"
#include "toolkit/seams.h"
#include "toolkit/text_functions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace {

// These must equal the names that dayButtonControl and weekdayLabelControl give their controls,
// since BevelButton1 and Label1 find array members by name and index.
const QString DayButtons = QStringLiteral("BevelButton1");
const QString WeekdayLabels = QStringLiteral("Label1");

// The popups are 20 high rather than 16: a 12-pixel text needs that much inside a popup's frame.
const ControlSpec popupTable[] = {
    {.name = "PopupMonth", .kind = ControlKind::PopupMenu, .rect = QRect(21, 14, 140, 20), .textSize = 12},
    {.name = "PopupYear", .kind = ControlKind::PopupMenu, .rect = QRect(183, 14, 129, 20), .textSize = 12},
};

const ControlSpec pushButtonTable[] = {
    {.name = "PushButton1",
     .kind = ControlKind::PushButton,
     .rect = QRect(272, 301, 40, 20),
     .text = QStringLiteral(">"),
     .textSize = 12,
     .bold = true},
    {.name = "PushButton2",
     .kind = ControlKind::PushButton,
     .rect = QRect(20, 301, 40, 20),
     .text = QStringLiteral("<"),
     .textSize = 12,
     .bold = true},
    {.name = "PushButton3",
     .kind = ControlKind::PushButton,
     .rect = QRect(109, 301, 120, 20),
     .text = QStringLiteral("Go this month"),
     .textSize = 12},
};

// Index 0 is January, so popup index plus one is the month number, as update, monthInPopups and
// PopupMonth_Change assume.
const char* const monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

struct Weekday {
    const char* letter;
    QColor color;
};
// Sunday first, matching the columns as weekdaySundayFirst numbers them; each label takes its text
// colour from here.
const Weekday weekdays[] = {{"S", QColor(255, 0, 2)},  {"M", QColor(0, 0, 0)}, {"T", QColor(0, 0, 0)},
                            {"W", QColor(0, 0, 0)},    {"T", QColor(0, 0, 0)}, {"F", QColor(0, 0, 0)},
                            {"S", QColor(95, 100, 92)}};

// Column i % 7 and row i / 7 of the grid; the weekday labels head the columns.
int columnLeft(int index) {
    return 20 + 43 * (index % 7);
}

ControlSpec dayButtonControl(int index) {
    // Rows are 39 pixels apart from y = 62, and columns 43 apart from x = 20: index 9 lands in row
    // 1, column 2, at (106, 101). update overwrites the text of every button it shows.
    return {.name = "BevelButton1",
            .kind = ControlKind::BevelButton,
            .rect = QRect(columnLeft(index), 62 + 39 * (index / 7), 34, 32),
            .text = QStringLiteral("1"),
            .textSize = 14};
}

ControlSpec weekdayLabelControl(int index) {
    return {.name = "Label1",
            .kind = ControlKind::Label,
            .rect = QRect(columnLeft(index), 42, 34, 16),
            .text = QString::fromLatin1(weekdays[index].letter),
            .textSize = 12,
            .bold = true,
            .align = Align::Center};
}

} // namespace

Calendar::Calendar(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Choose a Date"));
    setFixedSize(332, 341);
    // Controls must exist before Event_Open fills the year popup; whichDate stays invalid until
    // showMonth sets it.
    CreateControls();
    Event_Open();
    // Only now: filling the popups signals changes, and no handler may run before GetDate sets whichDate.
    connectHandlers();
}

std::optional<QDate> Calendar::GetDate(const QDate& date, QWidget* parent) {
    // The parent may go away while the picker waits; QPointer tells.
    QPointer<Calendar> picker = new Calendar(parent);
    // The month is set before exec so the window opens on it; an invalid date falls back to today,
    // and firstOfShownMonth moves either into 1904 to 2039.
    picker->showMonth(firstOfShownMonth(date.isValid() ? date : seams().today()));
    const int result = picker->exec();
    // Deleting the parent during exec deletes the picker with it; then there is nothing to read or
    // delete.
    if (!picker) return std::nullopt;
    std::optional<QDate> chosen;
    // After BevelButton1_Action's accept, whichDate holds the pressed day.
    if (result == QDialog::Accepted) chosen = picker->whichDate;
    delete picker;
    return chosen;
}

void Calendar::CreateControls() {
    createControls(popupTable, this);
    for (const char* name : monthNames)
        PopupMonth()->addItem(QString::fromLatin1(name));
    for (int i = 0; i < DayButtonCount; ++i)
        setControlIndex(createControl(dayButtonControl(i), this), i);
    createControls(pushButtonTable, this);
    for (int i = 0; i < 7; ++i) {
        QWidget* label = createControl(weekdayLabelControl(i), this);
        setControlIndex(label, i);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, weekdays[i].color);
        label->setPalette(palette);
    }

    // Keyboard order: popups, days row by row, then ">", "<", "Go this month".
    QWidget* previous = PopupMonth();
    // Captures previous by reference, so each call chains the next control after the one added
    // last.
    auto follow = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    follow(PopupYear());
    for (int i = 0; i < DayButtonCount; ++i)
        follow(BevelButton1(i));
    follow(PushButton1());
    follow(PushButton2());
    follow(PushButton3());
}

void Calendar::Event_Open() {
    QComboBox* years = PopupYear();
    // Clearing first keeps one item per year, 1904 to 2039, so item index equals year minus
    // FirstPickerYear.
    years->clear();
    for (int year = FirstPickerYear; year <= LastPickerYear; ++year)
        years->addItem(Str(year));
}

void Calendar::connectHandlers() {
    QComboBox* months = PopupMonth();
    // Each lambda hands its own control to the handler, which takes the sender as a parameter.
    connect(months, &QComboBox::currentIndexChanged, this, [this, months] { PopupMonth_Change(months); });
    QComboBox* years = PopupYear();
    connect(years, &QComboBox::currentIndexChanged, this, [this, years] { PopupYear_Change(years); });
    for (int i = 0; i < DayButtonCount; ++i) {
        QAbstractButton* button = BevelButton1(i);
        connect(button, &QAbstractButton::clicked, this, [this, button] { BevelButton1_Action(button); });
    }
    connect(PushButton1(), &QPushButton::clicked, this, &Calendar::PushButton1_Action);
    connect(PushButton2(), &QPushButton::clicked, this, &Calendar::PushButton2_Action);
    connect(PushButton3(), &QPushButton::clicked, this, &Calendar::PushButton3_Action);
}

QComboBox* Calendar::PopupMonth() const {
    return findChild<QComboBox*>(QStringLiteral("PopupMonth"), Qt::FindDirectChildrenOnly);
}

QComboBox* Calendar::PopupYear() const {
    return findChild<QComboBox*>(QStringLiteral("PopupYear"), Qt::FindDirectChildrenOnly);
}

QAbstractButton* Calendar::BevelButton1(int index) const {
    return controlByNameIndex<QAbstractButton>(this, DayButtons, index);
}

QPushButton* Calendar::PushButton1() const {
    return findChild<QPushButton*>(QStringLiteral("PushButton1"), Qt::FindDirectChildrenOnly);
}

QPushButton* Calendar::PushButton2() const {
    return findChild<QPushButton*>(QStringLiteral("PushButton2"), Qt::FindDirectChildrenOnly);
}

QPushButton* Calendar::PushButton3() const {
    return findChild<QPushButton*>(QStringLiteral("PushButton3"), Qt::FindDirectChildrenOnly);
}

QLabel* Calendar::Label1(int index) const {
    return controlByNameIndex<QLabel>(this, WeekdayLabels, index);
}

void Calendar::showMonth(const QDate& firstOfMonth) {
    if (!firstOfMonth.isValid()) return;
    whichDate = firstOfMonth;
    update();
}

void Calendar::update() {
    // Moving a popup runs its Change handler at once, which comes back here for the same month; an unchanged
    // popup signals nothing, so this ends after at most three passes.
    PopupMonth()->setCurrentIndex(whichDate.month() - 1);
    PopupYear()->setCurrentIndex(whichDate.year() - FirstPickerYear);

    // Example: for a month whose 1st is a Wednesday (firstWeekday 4), buttons 0 to 2 get day 0 and
    // are hidden, and button 3 shows 1.
    const MonthGrid grid = monthGrid({whichDate.year(), whichDate.month()});
    for (int i = 0; i < DayButtonCount; ++i) {
        QAbstractButton* button = BevelButton1(i);
        const int day = grid.dayOnButton(i);
        if (day > 0) button->setText(Str(day));
        button->setVisible(day > 0);
    }
}

YearMonth Calendar::monthInPopups() const {
    const auto year = truncToInt(Val(PopupYear()->currentText()));
    // The year is clamped to 0 to 9999 before the narrowing cast; a month popup with no selection
    // gives month 0, which monthAfter and monthBefore reject.
    return {static_cast<int>(std::clamp<qint64>(year, 0, 9999)), PopupMonth()->currentIndex() + 1};
}

void Calendar::selectInPopups(YearMonth month) {
    // Year first: from December 1999, ">" moves the year popup to 2000, whose handler shows
    // December 2000, then the month popup to January, giving January 2000. An index already
    // selected signals nothing.
    PopupYear()->setCurrentIndex(month.year - FirstPickerYear);
    PopupMonth()->setCurrentIndex(month.month - 1);
}

void Calendar::PopupMonth_Change(QComboBox* popup) {
    showMonth(makeDate(whichDate.year(), popup->currentIndex() + 1, 1));
}

void Calendar::PopupYear_Change(QComboBox* popup) {
    // A year text that makes no valid date leaves the month on show unchanged, since showMonth
    // ignores invalid dates.
    showMonth(makeDate(truncToInt(Val(popup->currentText())), whichDate.month(), 1));
}

void Calendar::BevelButton1_Action(QAbstractButton* button) {
    // The day is read back from the button's text, which update set to the day that button shows.
    const QDate chosen = makeDate(whichDate.year(), whichDate.month(), truncToInt(Val(button->text())));
    // A day that makes no valid date in the shown month leaves the window open.
    if (!chosen.isValid()) return;
    whichDate = chosen;
    accept();
}

void Calendar::PushButton1_Action() {
    // Starts from the popups, not whichDate; at December 2039 monthAfter gives nullopt and nothing
    // moves.
    if (const auto next = monthAfter(monthInPopups())) selectInPopups(*next);
}

void Calendar::PushButton2_Action() {
    // At January 1904 there is no earlier month, so the button does nothing.
    if (const auto previous = monthBefore(monthInPopups())) selectInPopups(*previous);
}

void Calendar::PushButton3_Action() {
    showMonth(firstOfShownMonth(seams().today()));
}
