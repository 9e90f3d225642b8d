// The main window's dates, names, age in days and "Display".
#include "app/app.h"
#include "chart/bio_win.h"
#include "main_window/age_in_days.h"
#include "main_window/birthday_text.h"
#include "main_window/data_win.h"
#include "toolkit/dates.h"
#include "toolkit/graphics.h"
#include "toolkit/seams.h"
#include "toolkit/text_functions.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <algorithm>

namespace {

App& app() {
    return *App::instance();
}

// A long date's length depends on the date and the locale; rather than cut one, show it smaller.
QFont fittingFont(QFont font, const QString& text, int room) {
    int size = QFontInfo(font).pixelSize();
    while (size > 8 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(--size);
    return font;
}

void showLongDate(QLabel* label, int designSize, const QDate& date) {
    QFont design = label->parentWidget()->font();
    design.setBold(true);
    if (designSize > 0) design.setPixelSize(designSize);
    const QString text = longDate(date);
    label->setFont(fittingFont(design, text, label->contentsRect().width()));
    label->setText(text);
}

void showLongDate(QLineEdit* field, const QDate& date) {
    QFont design = field->parentWidget()->font();
    design.setBold(true);
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const int margins = 4; // the line edit's own margin on each side of its text
    const int room =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width() - margins;
    const QString text = longDate(date);
    field->setFont(fittingFont(design, text, room));
    field->setText(text);
}

// A pasted name may carry control characters, which no name keeps, and a text set from elsewhere may be
// longer than a name (the field refuses only what is typed or pasted past its limit). The edit is taken back
// and the plain text put in as an edit of its own, so that undo goes back to the text before it rather than
// the field losing its undo history. The cursor goes back to where the edit left it, in the plain text: right
// after a paste. True when the field was changed, which runs its change handler again.
bool madePlain(QLineEdit* field) {
    const QString text = field->text();
    const QString plain = leftCharacters(plainCellText(text), maxNameLength);
    if (plain == text) return false;
    const qsizetype cursor = plainCellText(text.left(field->cursorPosition())).size();
    QString changed;
    {
        const QSignalBlocker quiet(field);
        field->undo();
        // Only what the edit changed is replaced, so that its undo leaves the rest of the name unselected.
        const QString before = field->text();
        qsizetype head = 0;
        while (head < before.size() && head < plain.size() && before[head] == plain[head])
            ++head;
        if (head > 0 && before[head - 1].isHighSurrogate()) --head;
        qsizetype tail = 0;
        while (tail < before.size() - head && tail < plain.size() - head &&
               before[before.size() - 1 - tail] == plain[plain.size() - 1 - tail])
            ++tail;
        if (tail > 0 && before[before.size() - tail].isLowSurrogate()) --tail;
        field->setSelection(static_cast<int>(head), static_cast<int>(before.size() - head - tail));
        changed = plain.mid(head, plain.size() - head - tail);
    }
    field->insert(changed);
    field->setCursorPosition(static_cast<int>(std::min(cursor, plain.size())));
    return true;
}

// The chart date the main window shows, kept in its hidden labels as "Display" reads it.
struct ShownDate {
    qint64 day, month, year;
};

ShownDate shownChartDate(const dataWIn& window) {
    return {truncToInt(Val(window.bioDateD()->text())), truncToInt(Val(window.bioDateM()->text())),
            truncToInt(Val(window.bioDateY()->text()))};
}

} // namespace

void dataWIn::Event_Open() {
    readAddressBook();
    d = seams().today();
    setChartDate(d);
}

void dataWIn::setChartDate(const QDate& date) {
    showLongDate(bioDateLong(), 12, date);
    app().dayOfCalc = date.day();
    app().monthOfCalc = date.month();
    app().yearOfCalc = centuryYear(date.year());
    bioDateD()->setText(twoDigits(app().dayOfCalc));
    bioDateM()->setText(twoDigits(app().monthOfCalc));
    bioDateY()->setText(Str(app().yearOfCalc));
}

void dataWIn::setBirthDate(const QDate& date) {
    app().dayOfBirth = date.day();
    app().monthOfBirth = date.month();
    // The date is whole already: a birthday text's short year was read as a year of the 1900s, and a
    // year written "0070" is the year 70, as the long date shows it.
    app().yearOfBirth = date.year();
}

void dataWIn::takeShownChartDate() {
    const ShownDate shown = shownChartDate(*this);
    app().dayOfCalc = shown.day;
    app().monthOfCalc = shown.month;
    app().yearOfCalc = shown.year;
}

void dataWIn::countForNewBirthDate() {
    // App's chart date is the chart window's, which its steps may have moved; the chart and a print read
    // the age on that date, signed as the steps keep it.
    app().daysOfLife = daysFromBirthToChart(app());
    // This window shows the age on its own date, which decides whether "Display" and "Print" can be pressed.
    const ShownDate shown = shownChartDate(*this);
    const qint64 age = daysFromBirthTo(app(), shown.year, shown.month, shown.day);
    updateDateFld(age < 0 ? -1 : age);
}

void dataWIn::birthCalendar_Action() {
    const std::optional<QDate> picked = pickDate(d.isValid() ? d : seams().today(), this);
    if (!picked || !picked->isValid()) return;
    d = *picked;
    showLongDate(birthDateLong(), d);
    setBirthDate(d);
    countForNewBirthDate();
}

void dataWIn::boCalendar_Action() {
    const std::optional<QDate> picked = pickDate(d.isValid() ? d : seams().today(), this);
    if (!picked || !picked->isValid()) return;
    d = *picked;
    setChartDate(d);
    if (app().dayOfBirth > 0) updateDateFld(calcTheDays());
}

void dataWIn::takeBirthdayText(const QString& text) {
    const std::optional<QDate> date = readBirthdayText(text);
    if (!date) {
        // Charting some other date would be wrong: leave no birth date and say so.
        app().dayOfBirth = 0;
        app().monthOfBirth = 0;
        app().yearOfBirth = 0;
        birthDateLong()->clear();
        updateDateFld(-1);
        return;
    }
    showLongDate(birthDateLong(), *date);
    setBirthDate(*date);
    if (app().dayOfCalc > 0) countForNewBirthDate();
}

qint64 dataWIn::calcTheDays() {
    const qint64 age = daysFromBirthToChart(app());
    if (age < 0) return -1;
    app().daysOfLife = age;
    return age;
}

void dataWIn::updateDateFld(qint64 value) {
    const bool valid = value >= 0;
    setTextColor(days(), valid ? RGB(0, 0, 0) : RGB(255, 0, 0));
    if (!valid)
        days()->setText(QStringLiteral("Date range error!"));
    else
        days()->setText(Str(value) + (value == 1 ? QStringLiteral(" day old") : QStringLiteral(" days old")));
    goBtn()->setEnabled(valid);
    goPrintBtn()->setEnabled(valid);
}

qint64 dataWIn::howManyDays() {
    return daysInMonth(app().monthOfCalc, app().yearOfCalc);
}

void dataWIn::bioName_TextChange() {
    if (madePlain(bioName())) return;
    addButton()->setEnabled(!bioName()->text().isEmpty() && !birthDateLong()->text().isEmpty());
    app().bioName = bioName()->text();
}

void dataWIn::birthDateLong_TextChange() {
    addButton()->setEnabled(!birthDateLong()->text().isEmpty() && !bioName()->text().isEmpty());
}

void dataWIn::bioLastName_TextChange() {
    if (madePlain(bioLastName())) return;
    addButton()->setEnabled(!bioLastName()->text().isEmpty() && !birthDateLong()->text().isEmpty());
    app().bioNameLast = bioLastName()->text();
}

void dataWIn::goBtn_Action() {
    goBio();
}

void dataWIn::goBio() {
    // "Display" charts the date this window shows, whatever the chart window was stepped to.
    takeShownChartDate();
    const qint64 age = calcTheDays();
    if (age < 0) {
        updateDateFld(age);
        return;
    }
    app().bioName = bioName()->text();
    app().bioNameLast = bioLastName()->text();

    bioWIn* chart = bioWIn::instance();
    chart->Show();
    chart->colourLegend();
    chart->drawGrid();
    chart->drawBio();
}
