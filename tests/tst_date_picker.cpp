/*
 * Drives the modal date picker through Calendar::GetDate and checks its layout, the month grid,
 * navigation and the date it returns. Each interactive test passes a starting date to pick, which
 * arms whenModal with a callback that clicks or keys the picker while it is up, then compares what
 * GetDate handed back. Day buttons are found by their visible text, not their index, because the
 * grid uses one array of buttons and hides those outside the shown month. Tests that depend on
 * today replace seams().today, and cleanup resets the seams after each test function.
 */
#include "date_picker/calendar.h"
#include "date_picker/control_array.h"
#include "test_support.h"
#include "toolkit/seams.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Runs GetDate on date and lets act work the picker while it is up.
std::optional<QDate> pick(const QDate& date, std::function<void(Calendar*)> act) {
    // whenModal is armed before GetDate, since act must run while GetDate is still showing the
    // picker; if found stays false, only a warning follows, and the test's own checks on the
    // result decide the outcome.
    bool found = false;
    whenModal<Calendar>(std::move(act), &found);
    const std::optional<QDate> result = Calendar::GetDate(date);
    if (!found) qWarning("no modal picker came up");
    return result;
}

// "March 2014": what the two popups show.
QString shownMonth(const Calendar* picker) {
    // Joins the two popups' current texts with one space, so the result compares directly with the
    // month strings in the data rows.
    return picker->PopupMonth()->currentText() + u' ' + picker->PopupYear()->currentText();
}

// The visible day button showing day; nullptr when there is none.
QAbstractButton* dayButton(const Calendar* picker, int day) {
    // Only visible buttons are matched, so a hidden button outside the shown month is never
    // returned even if its text matches; null entries are skipped.
    for (int i = 0; i < DayButtonCount; ++i) {
        QAbstractButton* button = picker->BevelButton1(i);
        if (button && button->isVisible() && button->text() == QString::number(day)) return button;
    }
    return nullptr;
}

// A missing button fails the test with the day and shown month in the message, and QVERIFY2
// returns from this helper before any click.
void pressDay(Calendar* picker, int day) {
    QAbstractButton* button = dayButton(picker, day);
    QVERIFY2(button,
             qPrintable(QStringLiteral("no button for day %1 in %2").arg(day).arg(shownMonth(picker))));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Each _data slot feeds rows to the slot of the same name, which reads them through QFETCH.
class TestDatePicker : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function so that the seams().today set by goThisMonth,
    // datesOutsideTheRange and returnPressesNothing does not reach later tests.
    void cleanup() { resetSeams(); }

    void window();
    void nothingRunsWhileBuilding();
    void monthGrid_data();
    void monthGrid();
    void pressingADay_data();
    void pressingADay();
    void stepping_data();
    void stepping();
    void popups_data();
    void popups();
    void goThisMonth_data();
    void goThisMonth();
    void datesOutsideTheRange_data();
    void datesOutsideTheRange();
    void cancel_data();
    void cancel();
    void returnPressesNothing_data();
    void returnPressesNothing();
};

void TestDatePicker::window() {
    Calendar picker;
    QCOMPARE(picker.windowTitle(), QStringLiteral("Choose a Date"));
    // Equal minimum and maximum sizes fix the window size, and neither the minimize nor the
    // maximize hint may be set.
    QCOMPARE(picker.minimumSize(), QSize(332, 341));
    QCOMPARE(picker.maximumSize(), QSize(332, 341));
    QVERIFY(!(picker.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // Each array member is found once under its index, and every control lies inside the window.
    QSet<QAbstractButton*> days;
    for (int i = 0; i < DayButtonCount; ++i) {
        QAbstractButton* button = picker.BevelButton1(i);
        QVERIFY(button);
        // Every day button shares one object name; only the index passed to BevelButton1 tells
        // them apart.
        QCOMPARE(button->objectName(), QStringLiteral("BevelButton1"));
        days.insert(button);
    }
    // A set size equal to DayButtonCount shows that no two indexes returned the same button.
    QCOMPARE(days.size(), DayButtonCount);
    // Out-of-range indexes on both sides give nullptr rather than a button.
    QVERIFY(!picker.BevelButton1(37));
    QVERIFY(!picker.BevelButton1(-1));
    QCOMPARE(picker.BevelButton1(36)->geometry(), QRect(63, 257, 34, 32));
    // Only direct children are checked, each against the window's own rectangle, with its object
    // name in any failure message.
    for (QWidget* control : picker.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(picker.rect().contains(control->geometry()), qPrintable(control->objectName()));

    QString letters;
    for (int i = 0; i < 7; ++i) {
        QLabel* label = picker.Label1(i);
        QVERIFY(label);
        // Label i must share its x with day button i, so each weekday letter heads its column of
        // the grid.
        QCOMPARE(label->x(), picker.BevelButton1(i)->x());
        letters += label->text();
    }
    QVERIFY(!picker.Label1(7));
    QCOMPARE(letters, QStringLiteral("SMTWTFS"));
    // Spot checks of the first, a middle and the last letter's text colour.
    QCOMPARE(picker.Label1(0)->palette().color(QPalette::WindowText), QColor(255, 0, 2));
    QCOMPARE(picker.Label1(3)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(picker.Label1(6)->palette().color(QPalette::WindowText), QColor(95, 100, 92));

    // PushButton1 is the forward step and PushButton2 the backward one, as the stepping and cancel
    // tests use them.
    QCOMPARE(picker.PushButton1()->text(), QStringLiteral(">"));
    QCOMPARE(picker.PushButton2()->text(), QStringLiteral("<"));
    QCOMPARE(picker.PushButton3()->text(), QStringLiteral("Go this month"));
}

void TestDatePicker::nothingRunsWhileBuilding() {
    // Before a month is shown the popups hold their rows and the grid is untouched: filling the popups ran
    // no handler.
    Calendar picker;
    QComboBox* months = picker.PopupMonth();
    // The year popup covers 1904 through 2039, 2039 - 1904 + 1 = 136 rows, the same bounds that
    // stepping, goThisMonth and datesOutsideTheRange expect as limits.
    QCOMPARE(months->count(), 12);
    QCOMPARE(months->itemText(0), QStringLiteral("January"));
    QCOMPARE(months->itemText(11), QStringLiteral("December"));
    QComboBox* years = picker.PopupYear();
    QCOMPARE(years->count(), 136);
    QCOMPARE(years->itemText(0), QStringLiteral("1904"));
    QCOMPARE(years->itemText(135), QStringLiteral("2039"));
    for (int i = 0; i < DayButtonCount; ++i) {
        QVERIFY(!picker.BevelButton1(i)->isHidden());
        QCOMPARE(picker.BevelButton1(i)->text(), QStringLiteral("1"));
    }
}

// Buttons count from 0 in rows of seven starting on Sunday, so the 1st lands on its weekday with
// Sunday as 0 and the last day on firstButton + daysInMonth - 1; January 2014 starts on a
// Wednesday, 3, and has 31 days, so 3 + 30 = 33.
void TestDatePicker::monthGrid_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("firstButton"); // shows "1"
    QTest::addColumn<int>("lastButton");  // shows the month's last day
    QTest::newRow("January 2014, Wednesday") << QDate(2014, 1, 31) << "January 2014" << 3 << 33;
    // February 2015 begins on a Sunday and has 28 days, filling buttons 0 to 27, exactly four
    // rows.
    QTest::newRow("February 2015, Sunday, four rows") << QDate(2015, 2, 10) << "February 2015" << 0 << 27;
    // March 2014 starts on a Saturday, 6, and 6 + 30 = 36 reaches button 36, the last index before
    // BevelButton1 returns nullptr at 37.
    QTest::newRow("March 2014, Saturday, 31 days") << QDate(2014, 3, 1) << "March 2014" << 6 << 36;
    QTest::newRow("November 2014, Saturday, 30 days") << QDate(2014, 11, 30) << "November 2014" << 6 << 35;
    // 2000 is divisible by 400, so its February has 29 days; 1 February 2000 is a Tuesday, 2,
    // giving 2 + 28 = 30.
    QTest::newRow("February 2000, century leap year") << QDate(2000, 2, 29) << "February 2000" << 2 << 30;
    QTest::newRow("February 2012, leap year") << QDate(2012, 2, 1) << "February 2012" << 3 << 31;
    QTest::newRow("February 2020, Saturday") << QDate(2020, 2, 14) << "February 2020" << 6 << 34;
}

void TestDatePicker::monthGrid() {
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QFETCH(int, firstButton);
    QFETCH(int, lastButton);
    // Every button must be visible exactly inside firstButton..lastButton and there show its
    // offset from firstButton plus one.
    pick(date, [&](Calendar* picker) {
        QCOMPARE(shownMonth(picker), shown);
        for (int i = 0; i < DayButtonCount; ++i) {
            QAbstractButton* button = picker->BevelButton1(i);
            const bool inMonth = i >= firstButton && i <= lastButton;
            QVERIFY2(button->isVisible() == inMonth, qPrintable(QString::number(i)));
            if (inMonth) QCOMPARE(button->text(), QString::number(i - firstButton + 1));
        }
    });
}

void TestDatePicker::pressingADay_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("chosen");
    QTest::newRow("a day of the month on show") << QDate(1990, 1, 31) << 17 << QDate(1990, 1, 17);
    QTest::newRow("the 1st") << QDate(1990, 1, 31) << 1 << QDate(1990, 1, 1);
    // 31 March 2014 lies on button 36, the last one.
    QTest::newRow("the 31st on the last button") << QDate(2014, 3, 1) << 31 << QDate(2014, 3, 31);
    QTest::newRow("29 February") << QDate(2012, 2, 3) << 29 << QDate(2012, 2, 29);
}

void TestDatePicker::pressingADay() {
    QFETCH(QDate, date);
    QFETCH(int, day);
    QFETCH(QDate, chosen);
    // A copy of the input date lets the test confirm that the caller's date is left as it was
    // after the picker returns.
    const QDate callersDate = date;
    QCOMPARE(pick(date, [&](Calendar* picker) { pressDay(picker, day); }), std::optional(chosen));
    QCOMPARE(date, callersDate);
}

// Months run from January 1904 to December 2039; > on the last month and < on the first leave the
// month as it was, while other steps cross year ends.
void TestDatePicker::stepping_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    QTest::newRow("> on December 2038") << QDate(2038, 12, 24) << ">"
                                        << "January 2039";
    QTest::newRow("> on December 2039 stays") << QDate(2039, 12, 31) << ">"
                                              << "December 2039";
    QTest::newRow("> on November 2039") << QDate(2039, 11, 2) << ">"
                                        << "December 2039";
    QTest::newRow("> within a year") << QDate(2014, 2, 2) << ">"
                                     << "March 2014";
    QTest::newRow("< on January 1905") << QDate(1905, 1, 9) << "<"
                                       << "December 1904";
    QTest::newRow("< on January 1904 stays") << QDate(1904, 1, 1) << "<"
                                             << "January 1904";
    QTest::newRow("< on February 1904") << QDate(1904, 2, 29) << "<"
                                        << "January 1904";
}

void TestDatePicker::stepping() {
    QFETCH(QDate, date);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    // The expected result is the 1st of the month the row names, parsed from its text, so "January
    // 2039" gives 1 January 2039.
    const QDate expected = QDate::fromString(QStringLiteral("1 ") + shown, QStringLiteral("d MMMM yyyy"));
    const auto chosen = pick(date, [&](Calendar* picker) {
        // Any button text other than ">" clicks PushButton2.
        QTest::mouseClick(button == u">" ? picker->PushButton1() : picker->PushButton2(), Qt::LeftButton);
        QCOMPARE(shownMonth(picker), shown);
        // The grid follows: the 1st stands in the column of its weekday.
        QCOMPARE(dayButton(picker, 1), picker->BevelButton1(expected.dayOfWeek() % 7));
        // Pressing the 1st closes the picker, so the month reached by stepping is confirmed
        // through GetDate's result as well.
        pressDay(picker, 1);
    });
    QCOMPARE(chosen, std::optional(expected));
}

void TestDatePicker::popups_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("choice"); // a row's text, or "Down" for the arrow key
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("chosen");
    // Choosing a year keeps the month: 29 February 2020 moves to February 2021, which has 28 days,
    // so day 28 is pressed.
    QTest::newRow("a year keeps the month") << QDate(2020, 2, 29) << "PopupYear"
                                            << "2021" << 28 << QDate(2021, 2, 28);
    QTest::newRow("a month keeps the year") << QDate(1990, 1, 31) << "PopupMonth"
                                            << "April" << 30 << QDate(1990, 4, 30);
    // The Down key moves a popup to its next row: 1999 to 2000 with December kept, and January to
    // February in 2004, a leap year with 29 days.
    QTest::newRow("the year by keyboard") << QDate(1999, 12, 5) << "PopupYear"
                                          << "Down" << 31 << QDate(2000, 12, 31);
    QTest::newRow("the month by keyboard") << QDate(2004, 1, 5) << "PopupMonth"
                                           << "Down" << 29 << QDate(2004, 2, 29);
}

void TestDatePicker::popups() {
    QFETCH(QString, popup);
    QFETCH(QString, choice);
    QFETCH(QDate, date);
    QFETCH(int, day);
    QFETCH(QDate, chosen);
    const auto result = pick(date, [&](Calendar* picker) {
        // The popup is found by object name, so the row's popup text must match a child's name.
        auto* box = picker->findChild<QComboBox*>(popup);
        QVERIFY(box);
        if (choice == u"Down")
            QTest::keyClick(box, Qt::Key_Down);
        else
            box->setCurrentIndex(box->findText(choice));
        // The shown month, the column of the 1st and the absence of a button for daysInMonth + 1
        // must all follow the new month; for February 2021 the 1st is a Monday, column 1, and no
        // button reads 29.
        QCOMPARE(shownMonth(picker), chosen.toString(QStringLiteral("MMMM yyyy")));
        QCOMPARE(dayButton(picker, 1),
                 picker->BevelButton1(QDate(chosen.year(), chosen.month(), 1).dayOfWeek() % 7));
        QVERIFY(!dayButton(picker, chosen.daysInMonth() + 1));
        pressDay(picker, day);
    });
    QCOMPARE(result, std::optional(chosen));
}

// A clock outside 1904 to 2039 is clamped to the nearest end month, as the last two rows expect.
void TestDatePicker::goThisMonth_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("shown");
    QTest::newRow("another month on show") << QDate(1990, 1, 31) << QDate(2017, 8, 23) << "August 2017";
    QTest::newRow("the current month on show") << QDate(2017, 8, 2) << QDate(2017, 8, 23) << "August 2017";
    QTest::newRow("a clock past 2039") << QDate(1990, 1, 31) << QDate(2051, 3, 3) << "December 2039";
    QTest::newRow("a clock before 1904") << QDate(1990, 1, 31) << QDate(1899, 6, 6) << "January 1904";
}

void TestDatePicker::goThisMonth() {
    QFETCH(QDate, date);
    QFETCH(QDate, today);
    QFETCH(QString, shown);
    // Captured by value, so the stored function does not refer to this function's local after it
    // returns.
    seams().today = [today] { return today; };
    const auto chosen = pick(date, [&](Calendar* picker) {
        QTest::mouseClick(picker->PushButton3(), Qt::LeftButton);
        QCOMPARE(shownMonth(picker), shown);
        pressDay(picker, 5);
    });
    // Day 5 exists in every month, so pressing it works wherever Go this month lands; "December
    // 2039" gives 5 December 2039.
    const QDate fifth = QDate::fromString(QStringLiteral("5 ") + shown, QStringLiteral("d MMMM yyyy"));
    QCOMPARE(chosen, std::optional(fifth));
}

void TestDatePicker::datesOutsideTheRange_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    // Dates past 2039 open on December 2039, and dates before 1904, even the day before, open on
    // January 1904.
    QTest::newRow("2045") << QDate(2045, 6, 10) << "December 2039";
    QTest::newRow("1890") << QDate(1890, 3, 3) << "January 1904";
    QTest::newRow("31 December 1903") << QDate(1903, 12, 31) << "January 1904";
    // An invalid QDate opens on the month of seams().today, here 20 May 2016.
    QTest::newRow("no date: today") << QDate() << "May 2016";
}

void TestDatePicker::datesOutsideTheRange() {
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    seams().today = [] { return QDate(2016, 5, 20); };
    const auto chosen = pick(date, [&](Calendar* picker) {
        QCOMPARE(shownMonth(picker), shown);
        pressDay(picker, 1);
    });
    QCOMPARE(chosen,
             std::optional(QDate::fromString(QStringLiteral("1 ") + shown, QStringLiteral("d MMMM yyyy"))));
}

// Covers both ways of dismissing, each with and without a forward step first, so navigating never
// turns a dismissal into a choice.
void TestDatePicker::cancel_data() {
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("navigate");
    QTest::newRow("close box") << false << false;
    QTest::newRow("Escape") << true << false;
    QTest::newRow("close box after stepping") << false << true;
    QTest::newRow("Escape after stepping") << true << true;
}

void TestDatePicker::cancel() {
    QFETCH(bool, escape);
    QFETCH(bool, navigate);
    bool closed = false;
    const auto chosen = pick(QDate(1990, 1, 31), [&](Calendar* picker) {
        if (navigate) QTest::mouseClick(picker->PushButton1(), Qt::LeftButton);
        if (escape)
            QTest::keyClick(picker, Qt::Key_Escape);
        else
            picker->close();
        // Read inside act, before GetDate returns, to see that the picker is hidden straight after
        // the close.
        closed = !picker->isVisible();
    });
    QVERIFY(closed);
    // A dismissed picker yields std::nullopt rather than a date.
    QCOMPARE(chosen, std::nullopt);
}

void TestDatePicker::returnPressesNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("the window") << "";
    QTest::newRow(">") << "PushButton1";
    QTest::newRow("Go this month") << "PushButton3";
    QTest::newRow("a day") << "BevelButton1";
    QTest::newRow("the year popup") << "PopupYear";
}

void TestDatePicker::returnPressesNothing() {
    QFETCH(QString, control);
    // today is fixed so that a Return reaching Go this month would show August 2017 and fail the
    // month check.
    seams().today = [] { return QDate(2017, 8, 23); };
    pick(QDate(1990, 1, 31), [&](Calendar* picker) {
        // An empty name stands for the picker itself; BevelButton1 is then swapped for the visible
        // button of day 10, because all day buttons share that name.
        QWidget* target = control.isEmpty() ? picker : picker->findChild<QWidget*>(control);
        if (control == u"BevelButton1") target = dayButton(picker, 10);
        QVERIFY(target);
        target->setFocus();
        // Both Return and the keypad Enter are sent to the focused target.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(target, key);
        QVERIFY(picker->isVisible());
        QCOMPARE(shownMonth(picker), QStringLiteral("January 1990"));
        // No push button may be default or autoDefault, since either would let Return press it.
        for (QPushButton* button : picker->findChildren<QPushButton*>()) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    });
}

QTEST_MAIN(TestDatePicker)
#include "tst_date_picker.moc"
