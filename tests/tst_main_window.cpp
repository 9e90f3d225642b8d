/*
 * Drives the main window, dataWIn, through the App object it shares with the chart window bioWIn
 * and the colour window colorsWin. It covers layout and resizing, the two date pickers, the age
 * count, the Display button, the name-field limits, the address book read from vCard files and the
 * Open Address Book button. init makes a new App and fixes today through seams(). open() shows the
 * single window and, unless the real picker is asked for, makes its pickDate answer from picks_
 * and record the date it opened on. cleanup closes the chart and then the main window, flushes
 * deferred deletes, removes the contact folders and resets the seams before App is deleted.
 */
#include "app/app.h"
#include "chart/bio_win.h"
#include "colour_settings/colors_win.h"
#include "date_picker/calendar.h"
#include "main_window/data_win.h"
#include "test_support.h"
#include "toolkit/canvas.h"
#include "toolkit/seams.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

namespace {

// Every age in these tests counts to this day. From 5 March 1970 that is 54 years of 365 days,
// plus 14 leap days, plus 2 days: 19726.
const QDate today(2024, 3, 7);

// Gives the text that layout compares for a control: the text of a label, field or button, or a
// group box's title. A tree list gives its column headings joined by tabs, as the Listbox rows of
// layout_data have them. Any other control gives an empty text.
QString textOf(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* field = qobject_cast<const QLineEdit*>(control)) return field->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
    if (auto* list = qobject_cast<const QTreeWidget*>(control)) {
        QStringList headings;
        for (int column = 0; column < list->columnCount(); ++column)
            headings << list->headerItem()->text(column);
        return headings.join(u'\t');
    }
    return {};
}

// Resizes the window so that its content area has the given size.
void resizeContent(dataWIn* window, QSize size) {
    // The content sits under the menu bar, so the window must be taller by the bar's height for
    // the content to get the size asked for.
    window->resize(size + QSize(0, window->menuBar()->height()));
    SETTLED_COMPARE(window->content()->size(), size);
}

void clickCell(Listbox* list, int row, bool twice = false) {
    // The click goes to the viewport, at the centre of the row's rectangle, because a tree list
    // takes its mouse events there. With twice set it is a double click instead.
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

void writeCard(const QString& fileName, const QString& card) {
    // Cards go in the contacts folder of the generic data location, which the address book list is
    // filled from. Truncate makes a second write to the same file name replace the card rather
    // than add to it.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/contacts");
    QDir().mkpath(folder);
    QFile file(folder + u'/' + fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(card.toUtf8());
}

QString card(const QString& first, const QString& last, const QString& birthday) {
    // arg fills %1 with last and %2 with first, so N holds last;first and FN holds first then
    // last. BDAY is left out for an empty birthday, which makes a contact the address book does
    // not list.
    QString text =
        QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:%1;%2;;;\r\nFN:%2 %1\r\n").arg(last, first);
    if (!birthday.isEmpty()) text += QStringLiteral("BDAY:%1\r\n").arg(birthday);
    return text + QStringLiteral("END:VCARD\r\n");
}

// The next control that Tab moves to.
QWidget* nextTabStop(QWidget* from) {
    // Walks the focus chain past controls that take no Tab focus, are disabled or are hidden. If
    // none qualifies, the walk comes back round and returns from itself.
    QWidget* next = from->nextInFocusChain();
    while (next != from && !((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()))
        next = next->nextInFocusChain();
    return next;
}

void closeChart() {
    // Closing is followed by a flush of deferred deletes, so the chart window is destroyed before
    // the next step. displayAfterChartSteps checks this through a QPointer.
    if (bioWIn* chart = bioWIn::openInstance()) chart->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void resized_data();
    void resized();
    void oldPrintButtonGivesWay_data();
    void oldPrintButtonGivesWay();
    void looks();
    void opening();
    void changeRules_data();
    void changeRules();
    void calendarButtonsShareTheWorkingDate();
    void cancelledPickerChangesNothing();
    void withTheDatePicker();
    void doubleClickOnADayActsOnNothingBelow();
    void chartDateWithoutBirthDate();
    void birthDateAfterChartDate();
    void displayAfterChartSteps();
    void ageCountsTheShownDateAfterChartSteps_data();
    void ageCountsTheShownDateAfterChartSteps();
    void chartDrawsTheCurvesOfThePersonItNames_data();
    void chartDrawsTheCurvesOfThePersonItNames();
    void returnPressesDisplay();
    void nameFieldsStopAtAThousandCharacters_data();
    void nameFieldsStopAtAThousandCharacters();
    void nameFieldsKeepTheirUndoHistory_data();
    void nameFieldsKeepTheirUndoHistory();
    void nameFieldsMakePastesPlain_data();
    void nameFieldsMakePastesPlain();
    void chartKeepsTheNamesInOrder_data();
    void chartKeepsTheNamesInOrder();
    void chartShowsALongNameFromItsBeginning_data();
    void chartShowsALongNameFromItsBeginning();
    void chartShowsMarkupAsTyped_data();
    void chartShowsMarkupAsTyped();
    void addressBookClickAndDoubleClick();
    void addressBookRefresh();
    void addressBookBeyondItsBoundsIsTold_data();
    void addressBookBeyondItsBoundsIsTold();
    void unreadableBirthdayText();
    void openAddressBook();

private:
    // The main window as the program opens it, with the date picker answering from picks_.
    dataWIn* open(bool realPicker = false);
    // The chart window's name label once first and last are charted.
    QLabel* chartedName(const QString& first, const QString& last);
    // Queues the date for the stubbed picker and clicks the birth-date button, which takes that
    // date as the picker's answer.
    void pickBirthDate(const QDate& date);
    // Does the same for the chart-date button.
    void pickChartDate(const QDate& date);

    IsolatedHome home_; // also sets the English (United States) locale
    // Made in init and deleted in cleanup, after the windows are closed.
    App* app_ = nullptr;
    QList<std::optional<QDate>> picks_; // the picker's next answers
    // The date each stubbed picker opened on, in the order of the clicks.
    QList<QDate> pickerOpenedOn_;
};

void MainWindowTest::initTestCase() {
    // The data location must lie inside the isolated home, so writeCard and cleanup's folder
    // removals only touch the test's own files.
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(home_.path()));
}

void MainWindowTest::init() {
    app_ = new App();
    app_->Event_Open(); // preferences (the defaults here) and month names
    // These colours are what displayAfterChartSteps checks the chart's colour rectangles against:
    // red 200, green 150 and blue 100, each on its own channel.
    app_->fisicoColorR = 200;
    app_->fisicoColorG = 0;
    app_->fisicoColorB = 0;
    app_->emotivoColorR = 0;
    app_->emotivoColorB = 0;
    app_->intellColorR = 0;
    app_->intellColorG = 0;
    app_->emotivoColorG = 150;
    app_->intellColorB = 100;
    // Any date the window counts to without a pick is this fixed day.
    seams().today = [] { return today; };
    picks_.clear();
    pickerOpenedOn_.clear();
}

void MainWindowTest::cleanup() {
    // The chart is closed first, then the main window. Deferred deletes are flushed so both are
    // gone before the next init, and App is deleted last, once no window uses it.
    closeChart();
    if (dataWIn* window = dataWIn::openInstance()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* folder : {"/contacts", "/evolution"})
        QDir(home_.dataFolder() + QLatin1String(folder)).removeRecursively();
    resetSeams();
    delete app_;
}

dataWIn* MainWindowTest::open(bool realPicker) {
    // instance() gives the one main window; opening checks that a later call returns the same one.
    dataWIn* window = dataWIn::instance();
    // The stub records the date the picker would open on and answers with the next queued pick. An
    // empty queue, or a queued nullopt, answers as a cancelled picker.
    if (!realPicker)
        window->pickDate = [this](const QDate& date, QWidget*) {
            pickerOpenedOn_ << date;
            return picks_.isEmpty() ? std::nullopt : picks_.takeFirst();
        };
    // A window that did not show only gives a warning here; the test goes on.
    if (!exposed(window)) qWarning("the main window did not show");
    return window;
}

QLabel* MainWindowTest::chartedName(const QString& first, const QString& last) {
    // A birth date is picked because Display stays disabled without one. The result is null when
    // no chart window opened.
    dataWIn* window = open();
    window->bioName()->setText(first);
    window->bioLastName()->setText(last);
    pickBirthDate(QDate(1970, 3, 5));
    QTest::mouseClick(window->goBtn(), Qt::LeftButton);
    return bioWIn::openInstance() ? bioWIn::openInstance()->name() : nullptr;
}

void MainWindowTest::pickBirthDate(const QDate& date) {
    picks_ << date;
    QTest::mouseClick(dataWIn::instance()->birthCalendar(), Qt::LeftButton);
}

void MainWindowTest::pickChartDate(const QDate& date) {
    picks_ << date;
    QTest::mouseClick(dataWIn::instance()->boCalendar(), Qt::LeftButton);
}

void MainWindowTest::layout_data() {
    // Each row names a control of the window as built, with its class, its geometry in the 640 x
    // 700 content area, its text as textOf gives it, and whether it is visible and enabled.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    const QString headings = QStringLiteral("First name\tLast name\tBirthday");
    const auto row = [](const char* name, const char* className, QRect rect, const QString& text,
                        bool visible, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(className) << rect << text
                            << visible << enabled;
    };
    row("GroupBox4", "QGroupBox", {40, 411, 583, 269}, "... ore use your Name's list", true, true);
    row("Listbox2", "Listbox", {60, 468, 543, 168}, headings, true, true);
    row("delButton", "QToolButton", {539, 648, 61, 18}, "Delete", true, false);
    row("Label3", "QLabel", {60, 441, 70, 20}, "List name:", true, true);
    row("nameList", "QLineEdit", {135, 441, 251, 22}, "Untitled", true, true);
    row("isListChanged", "QLabel", {395, 442, 24, 20}, "no", false, true);
    row("fullPath", "QLabel", {234, 413, 382, 14}, "", true, true);
    row("GroupBox1", "QGroupBox", {414, 25, 209, 125}, "Date for the biorhythm graph", true, true);
    row("bioDateLong", "QLabel", {419, 86, 200, 22}, "00.00.0000", true, true);
    row("boCalendar", "QToolButton", {507, 57, 24, 22}, "", true, true);
    row("goBtn", "QPushButton", {431, 116, 80, 20}, "Display", true, false);
    row("goPrintBtn", "QPushButton", {520, 118, 80, 20}, "Print", true, false);
    row("GroupBox2", "QGroupBox", {20, 25, 382, 125}, "Fill in your name and birthday", true, true);
    row("bioName", "QLineEdit", {94, 87, 81, 22}, "", true, true);
    row("Label1", "QLabel", {32, 87, 55, 22}, "Name:", true, true);
    row("Label2", "QLabel", {32, 56, 55, 22}, "Birthday:", true, true);
    row("birthCalendar", "QToolButton", {306, 56, 24, 22}, "", true, true);
    row("addButton", "QToolButton", {285, 123, 101, 18}, "Add to the list", true, false);
    row("birthDateLong", "QLineEdit", {96, 56, 198, 22}, "", true, true);
    row("bioLastName", "QLineEdit", {264, 87, 122, 22}, "", true, true);
    row("Label4", "QLabel", {182, 90, 73, 22}, "Last name:", true, true);
    row("GroupBox3", "QGroupBox", {20, 171, 603, 228}, "... or choose from the Address Book", true, true);
    row("Listbox1", "Listbox", {40, 199, 563, 151}, headings, true, true);
    row("BevelButton1", "QToolButton", {40, 362, 83, 18}, "Refresh list", true, true);
    row("BevelButton2", "QToolButton", {486, 362, 117, 18}, "Open Address Book", true, true);
    // The chart date's day, month and year labels exist but are hidden.
    row("bioDateD", "QLabel", {519, 154, 22, 22}, "00", false, true);
    row("bioDateM", "QLabel", {546, 154, 22, 22}, "00", false, true);
    row("bioDateY", "QLabel", {576, 154, 47, 22}, "0000", false, true);
    row("LabelX", "QLabel", {10, 424, 18, 20}, "x", false, true);
    row("LabelY", "QLabel", {10, 450, 18, 20}, "y", false, true);
    row("days", "QLabel", {388, 154, 107, 20}, "", true, true);
    // Beyond the opening width, so out of sight until the window holds it.
    row("goPrintBtnOLD", "QToolButton", {688, 116, 23, 22}, "P", false, true);
}

void MainWindowTest::layout() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    // A window as it is built, before its opening steps.
    dataWIn window;
    window.show();
    QVERIFY(exposed(&window));
    QCOMPARE(window.content()->size(), QSize(640, 700));
    // The content has 32 direct children, as many as layout_data has rows.
    QCOMPARE(window.content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 32);
    const auto* control = window.control<QWidget>(name.toLatin1().constData());
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), rect);
    QCOMPARE(textOf(control), text);
    QCOMPARE(control->isVisible(), visible);
    QCOMPARE(control->isEnabled(), enabled);
}

void MainWindowTest::resized_data() {
    // The "bigger" size is 100 wider and 100 taller than 640 x 700. Controls on the left keep
    // their place and the chart-date box with its controls moves 100 to the right. The
    // address-book box and list widen by 100, and the names box and list grow by 100 both ways,
    // e.g. GroupBox4 goes from 583 x 269 to 683 x 369.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    const QSize bigger(740, 800);
    QTest::newRow("GroupBox2 stays") << bigger << "GroupBox2" << QRect(20, 25, 382, 125);
    QTest::newRow("addButton stays with its box") << bigger << "addButton" << QRect(285, 123, 101, 18);
    QTest::newRow("GroupBox1 follows the right") << bigger << "GroupBox1" << QRect(514, 25, 209, 125);
    QTest::newRow("goBtn follows the right") << bigger << "goBtn" << QRect(531, 116, 80, 20);
    QTest::newRow("goPrintBtn moves with its box") << bigger << "goPrintBtn" << QRect(620, 118, 80, 20);
    QTest::newRow("bioDateLong moves with its box") << bigger << "bioDateLong" << QRect(519, 86, 200, 22);
    QTest::newRow("boCalendar moves with its box") << bigger << "boCalendar" << QRect(607, 57, 24, 22);
    QTest::newRow("GroupBox3 widens") << bigger << "GroupBox3" << QRect(20, 171, 703, 228);
    QTest::newRow("Listbox1 widens inside its box") << bigger << "Listbox1" << QRect(40, 199, 663, 151);
    QTest::newRow("BevelButton1 stays") << bigger << "BevelButton1" << QRect(40, 362, 83, 18);
    QTest::newRow("BevelButton2 follows the right") << bigger << "BevelButton2" << QRect(586, 362, 117, 18);
    QTest::newRow("GroupBox4 grows") << bigger << "GroupBox4" << QRect(40, 411, 683, 369);
    QTest::newRow("Listbox2 grows") << bigger << "Listbox2" << QRect(60, 468, 643, 268);
    QTest::newRow("delButton follows both") << bigger << "delButton" << QRect(639, 748, 61, 18);
    QTest::newRow("nameList stays") << bigger << "nameList" << QRect(135, 441, 251, 22);
    QTest::newRow("goPrintBtnOLD stays") << bigger << "goPrintBtnOLD" << QRect(688, 116, 23, 22);
    QTest::newRow("days stays") << bigger << "days" << QRect(388, 154, 107, 20);
    // At 640 x 450 the content is 250 shorter. Listbox2's height of 168 would become -82 and stops
    // at 0, while delButton moves up from 648 to 398.
    const QSize smallest(640, 450);
    QTest::newRow("smallest: addButton") << smallest << "addButton" << QRect(285, 123, 101, 18);
    QTest::newRow("smallest: Listbox2") << smallest << "Listbox2" << QRect(60, 468, 543, 0);
    QTest::newRow("smallest: delButton") << smallest << "delButton" << QRect(539, 398, 61, 18);
}

void MainWindowTest::resized() {
    QFETCH(QSize, size);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    dataWIn* window = open();
    // open() runs the opening steps, unlike layout, which checks the window as built.
    resizeContent(window, size);
    QCOMPARE(window->control<QWidget>(name.toLatin1().constData())->geometry(), rect);
}

void MainWindowTest::oldPrintButtonGivesWay_data() {
    // goPrintBtnOLD lies at x 688 to 711. At 700 the window edge cuts it. The chart-date box sits
    // at 414 + (width - 640): at 720 it spans 494 to 703 and covers the button. At 780 Print spans
    // 660 to 740, and at 880 Display spans 671 to 751, each over it. At 940 the box starts at 714,
    // clear of 711, and the button shows again.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shown");
    QTest::newRow("only its left part in the window") << 700 << false;
    QTest::newRow("the chart-date box comes onto it") << 720 << false;
    QTest::newRow("it would lie on Print") << 780 << false;
    QTest::newRow("it would lie on Display") << 880 << false;
    QTest::newRow("clear of the box again") << 940 << true;
    QTest::newRow("widest") << 1024 << true;
}

void MainWindowTest::oldPrintButtonGivesWay() {
    // "P" keeps its place while the chart-date box with "Display" and "Print" moves with the right edge.
    QFETCH(int, width);
    QFETCH(bool, shown);
    dataWIn* window = open();
    resizeContent(window, QSize(width, 700));
    // The button is hidden while it would overlap, but it is never moved.
    QCOMPARE(window->goPrintBtnOLD()->isVisible(), shown);
    QCOMPARE(window->goPrintBtnOLD()->geometry(), QRect(688, 116, 23, 22));
    QVERIFY(window->goPrintBtn()->isVisible());
    QVERIFY(window->goBtn()->isVisible());
}

void MainWindowTest::looks() {
    dataWIn* window = open();
    // The window itself, not only its content, can be made no smaller than 640 x 450 and no larger than
    // 1024 x 1400 (with its menu bar on top), so the window manager keeps to them too.
    const QSize menu(0, window->menuBar()->height());
    // A request for 2000 x 2000 is held to the maximum, and the later 100 x 100 to the minimum.
    window->resize(2000, 2000);
    SETTLED_COMPARE(window->content()->size(), QSize(1024, 1400));
    QCOMPARE(window->size(), QSize(1024, 1400) + menu);
    QCOMPARE(window->maximumSize(), QSize(1024, 1400) + menu);
    window->resize(100, 100);
    SETTLED_COMPARE(window->content()->size(), QSize(640, 450));
    QCOMPARE(window->minimumSize(), QSize(640, 450) + menu);
    resizeContent(window, QSize(640, 700));
    QCOMPARE(window->windowTitle(), QStringLiteral("Orvanta"));
    // The title bar offers neither a minimize nor a maximize button.
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The menu bar holds at least four actions.
    QVERIFY(window->menuBar()->actions().size() >= 4);

    QCOMPARE(window->bioDateD()->font().pixelSize(), 12);
    QVERIFY(window->bioDateD()->font().bold());
    QCOMPARE(window->bioDateD()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(window->Label1()->alignment() & Qt::AlignRight, Qt::AlignRight);
    QCOMPARE(window->addButton()->font().pixelSize(), 10);
    QCOMPARE(window->delButton()->font().pixelSize(), 10);
    QCOMPARE(window->fullPath()->font().pixelSize(), 10);
    QCOMPARE(window->fullPath()->palette().color(QPalette::WindowText), QColor(80, 80, 80));
    QVERIFY(window->days()->font().bold());
    QVERIFY(window->bioName()->font().bold());
    QVERIFY(window->GroupBox3()->font().bold());
    QVERIFY(!window->goPrintBtnOLD()->font().bold());
    QVERIFY(window->birthDateLong()->isReadOnly());
    QVERIFY(window->nameList()->isReadOnly());
    QVERIFY(!window->bioName()->isReadOnly());
    // goBtn is the default button, which is why Return in a name field presses it in
    // returnPressesDisplay.
    QVERIFY(window->goBtn()->isDefault());
    QVERIFY(!window->goPrintBtn()->isDefault());
    // The old print button never takes focus.
    QCOMPARE(window->goPrintBtnOLD()->focusPolicy(), Qt::NoFocus);
    // The birthday column is 100 wide, and the two name columns share the rest to within one
    // pixel.
    QCOMPARE(window->Listbox1()->header()->sectionSize(2), 100);
    QVERIFY(qAbs(window->Listbox1()->header()->sectionSize(0) -
                 window->Listbox1()->header()->sectionSize(1)) <= 1);

    // Focus follows each parent's tab order: the chart date's buttons, then the names in their order.
    window->updateDateFld(1);
    QCOMPARE(nextTabStop(window->goBtn()), window->goPrintBtn());
    QCOMPARE(nextTabStop(window->goPrintBtn()), window->bioName());
    QCOMPARE(nextTabStop(window->bioName()), window->birthDateLong());
    QCOMPARE(nextTabStop(window->birthDateLong()), window->bioLastName());
    QCOMPARE(nextTabStop(window->bioLastName()), window->Listbox1());
    QCOMPARE(nextTabStop(window->Listbox1()), window->Listbox2());
    QCOMPARE(nextTabStop(window->Listbox2()), window->nameList());
}

void MainWindowTest::opening() {
    dataWIn* window = open();
    // Opening shows today, 7 March 2024, both as a long date and split into 07, 03 and 2024, and
    // writes it into App as the chart date.
    QCOMPARE(window->bioDateLong()->text(), QStringLiteral("Thursday, March 7, 2024"));
    QCOMPARE(window->bioDateD()->text(), QStringLiteral("07"));
    QCOMPARE(window->bioDateM()->text(), QStringLiteral("03"));
    QCOMPARE(window->bioDateY()->text(), QStringLiteral("2024"));
    QCOMPARE(app_->dayOfCalc, 7);
    QCOMPARE(app_->monthOfCalc, 3);
    QCOMPARE(app_->yearOfCalc, 2024);
    // With no birth date there is no age, and Display, Print and Add stay disabled.
    QCOMPARE(window->days()->text(), QString());
    QVERIFY(!window->goBtn()->isEnabled());
    QVERIFY(!window->goPrintBtn()->isEnabled());
    QVERIFY(!window->addButton()->isEnabled());
    QCOMPARE(window->Listbox1()->ListCount(), 0); // no address book at all
    QCOMPARE(dataWIn::instance(), window);

    // The picker first opens on the day the window opened.
    pickBirthDate(QDate(1970, 3, 5));
    QCOMPARE(pickerOpenedOn_, QList<QDate>{today});
}

void MainWindowTest::changeRules_data() {
    // Steps: "first=..." and "last=..." type into or clear a name field, "birth" picks a birth date.
    QTest::addColumn<QStringList>("steps");
    // Add is decided at each change, in the order the changes come. A birth date with a first name
    // enables it in either order. A last name typed after the birth date also enables it, but a
    // birth date picked after only a last name does not. Clearing either name after the birth date
    // disables it, and a single blank counts as a first name.
    QTest::addColumn<bool>("enabled");
    QTest::newRow("first name, then birth date") << QStringList{"first=Ann", "birth"} << true;
    QTest::newRow("birth date, then first name") << QStringList{"birth", "first=Ann"} << true;
    QTest::newRow("first name only") << QStringList{"first=Ann"} << false;
    QTest::newRow("birth date only") << QStringList{"birth"} << false;
    QTest::newRow("first name cleared") << QStringList{"first=Ann", "birth", "first="} << false;
    QTest::newRow("last name with a birth date") << QStringList{"birth", "last=Lee"} << true;
    QTest::newRow("last name, then birth date") << QStringList{"last=Lee", "birth"} << false;
    QTest::newRow("last name cleared") << QStringList{"first=Ann", "last=Lee", "birth", "last="} << false;
    QTest::newRow("blank first name counts") << QStringList{"first= ", "birth"} << true;
}

void MainWindowTest::changeRules() {
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    dataWIn* window = open();
    for (const QString& step : steps) {
        if (step == QStringLiteral("birth")) {
            pickBirthDate(QDate(1970, 3, 5));
            continue;
        }
        QLineEdit* field =
            step.startsWith(QStringLiteral("first=")) ? window->bioName() : window->bioLastName();
        const QString text = step.section(u'=', 1);
        // The field is cleared first so that each step replaces its text; an empty step leaves it
        // clear.
        field->clear();
        QTest::keyClicks(field, text);
    }
    QCOMPARE(window->addButton()->isEnabled(), enabled);
    // App's name fields follow the text fields after every step.
    QCOMPARE(app_->bioName, window->bioName()->text());
    QCOMPARE(app_->bioNameLast, window->bioLastName()->text());
}

void MainWindowTest::calendarButtonsShareTheWorkingDate() {
    dataWIn* window = open();
    pickBirthDate(QDate(1970, 3, 5));
    QCOMPARE(window->birthDateLong()->text(), QStringLiteral("Thursday, March 5, 1970"));
    QCOMPARE(app_->dayOfBirth, 5);
    QCOMPARE(app_->monthOfBirth, 3);
    QCOMPARE(app_->yearOfBirth, 1970);
    // 5 March 1970 to the fixed today, 7 March 2024, is 19726 days. Picking the birth date also
    // enables Display and Print.
    QCOMPARE(window->days()->text(), QStringLiteral("19726 days old"));
    QVERIFY(window->goBtn()->isEnabled());
    QVERIFY(window->goPrintBtn()->isEnabled());

    pickChartDate(QDate(2024, 3, 10));
    QCOMPARE(window->bioDateLong()->text(), QStringLiteral("Sunday, March 10, 2024"));
    QCOMPARE(window->bioDateD()->text(), QStringLiteral("10"));
    QCOMPARE(app_->dayOfCalc, 10);
    // Moving the chart date to 10 March adds 3 days, 19729, which App keeps as daysOfLife.
    QCOMPARE(window->days()->text(), QStringLiteral("19729 days old"));
    QCOMPARE(app_->daysOfLife, 19729);

    // A person taken from a list does not move the working date.
    window->Listbox1()->AddRow({QStringLiteral("Bob"), QStringLiteral("Day"), QStringLiteral("1980-01-31")});
    clickCell(window->Listbox1(), 0);
    pickBirthDate(QDate(1970, 3, 5));
    // Both buttons open on the last date picked with either one: first today, then the birth date
    // 5 March 1970, then the chart date 10 March 2024. Bob's 31 January 1980, taken from the list,
    // is not among them.
    QCOMPARE(pickerOpenedOn_, (QList<QDate>{today, QDate(1970, 3, 5), QDate(2024, 3, 10)}));
}

void MainWindowTest::cancelledPickerChangesNothing() {
    dataWIn* window = open();
    // A queued nullopt is a cancelled picker: neither date, the age nor App changes.
    picks_ << std::nullopt;
    QTest::mouseClick(window->birthCalendar(), Qt::LeftButton);
    picks_ << std::nullopt;
    QTest::mouseClick(window->boCalendar(), Qt::LeftButton);
    QCOMPARE(window->birthDateLong()->text(), QString());
    QCOMPARE(app_->dayOfBirth, 0);
    QCOMPARE(window->bioDateD()->text(), QStringLiteral("07"));
    QCOMPARE(app_->dayOfCalc, 7);
    QCOMPARE(window->days()->text(), QString());
    pickChartDate(QDate(2024, 5, 1));
    // After two cancels, the next picker still opens on today.
    QCOMPARE(pickerOpenedOn_.last(), today);
}

void MainWindowTest::withTheDatePicker() {
    // open(true) keeps the real Calendar. whenModal runs the callback once the modal picker is up
    // and sets found.
    dataWIn* window = open(true);
    bool found = false;
    QString shown;
    whenModal<Calendar>(
        [&shown](Calendar* picker) {
            // The picker shows the month it opens on: March 2024, from the fixed today.
            shown = picker->PopupMonth()->currentText() + u' ' + picker->PopupYear()->currentText();
            for (int i = 0; i < DayButtonCount; ++i) {
                QAbstractButton* button = picker->BevelButton1(i);
                // Only a shown button counts, so the click lands on the 5 of the month on display.
                if (button->isVisible() && button->text() == QStringLiteral("5"))
                    return QTest::mouseClick(button, Qt::LeftButton);
            }
        },
        &found);
    QTest::mouseClick(window->birthCalendar(), Qt::LeftButton);
    QVERIFY(found);
    QCOMPARE(shown, QStringLiteral("March 2024"));
    QCOMPARE(window->birthDateLong()->text(), QStringLiteral("Tuesday, March 5, 2024"));
    // 5 March to 7 March 2024 is 2 days.
    QCOMPARE(window->days()->text(), QStringLiteral("2 days old"));

    // Closed without a day: the chart date stays.
    whenModal<Calendar>([](Calendar*) {}, &found);
    QTest::mouseClick(window->boCalendar(), Qt::LeftButton);
    QVERIFY(found);
    QCOMPARE(window->bioDateD()->text(), QStringLiteral("07"));
    QCOMPARE(window->days()->text(), QStringLiteral("2 days old"));
}

void MainWindowTest::doubleClickOnADayActsOnNothingBelow() {
    writeCard(QStringLiteral("ann.vcf"), card(QStringLiteral("Ann"), QStringLiteral("Lee"), "1970-03-05"));
    // The real picker is used so that the clicks go through the window system at their places on
    // the screen.
    dataWIn* window = open(true);
    Listbox* contacts = window->Listbox1();
    QCOMPARE(contacts->ListCount(), 1);
    const QPoint onAnn =
        contacts->viewport()->mapToGlobal(contacts->visualItemRect(contacts->topLevelItem(0)).center());

    // The picker's day 5 lies right over Ann's row; a double click on it: the first click picks the day and
    // closes the picker, the second comes down where Ann's row now shows.
    const int time = QTest::lastMouseTimestamp + 10000;
    // Timestamps start well past the last mouse event, so no earlier click pairs with these. The
    // click 150 ms after the one in the picker makes the double click. The one 3000 ms after
    // stands on its own.
    bool found = false;
    whenModal<Calendar>(
        [&](Calendar* picker) {
            QAbstractButton* day = nullptr;
            for (int i = 0; i < DayButtonCount; ++i)
                if (picker->BevelButton1(i)->isVisible() && picker->BevelButton1(i)->text() == "5")
                    day = picker->BevelButton1(i);
            const QPoint inPicker = day->mapTo(picker, day->rect().center());
            // Moves the picker so that the centre of its day 5 lies on the screen point at the
            // centre of Ann's row.
            picker->move(picker->pos() + onAnn - picker->mapToGlobal(inPicker));
            SETTLED_COMPARE(picker->mapToGlobal(inPicker), onAnn);
            systemClick(picker->windowHandle(), inPicker, time);
        },
        &found);
    QTest::mouseClick(window->birthCalendar(), Qt::LeftButton);
    QVERIFY(found);
    systemClick(window->windowHandle(), window->mapFromGlobal(onAnn), time + 150);

    // The double click picks the day and does nothing else: Ann is not taken, no chart opens and
    // no row is selected.
    QCOMPARE(window->birthDateLong()->text(), QStringLiteral("Tuesday, March 5, 2024"));
    QCOMPARE(window->bioName()->text(), QString());
    QCOMPARE(bioWIn::openInstance(), nullptr);
    QCOMPARE(contacts->ListIndex(), -1);

    // A click of its own on the row still takes Ann over.
    systemClick(window->windowHandle(), window->mapFromGlobal(onAnn), time + 3000);
    QCOMPARE(window->bioName()->text(), QStringLiteral("Ann"));
}

void MainWindowTest::chartDateWithoutBirthDate() {
    // A chart date alone changes the date shown and App, but gives no age and leaves Display
    // disabled.
    dataWIn* window = open();
    pickChartDate(QDate(2024, 12, 31));
    QCOMPARE(window->bioDateD()->text(), QStringLiteral("31"));
    QCOMPARE(window->bioDateM()->text(), QStringLiteral("12"));
    QCOMPARE(app_->monthOfCalc, 12);
    QCOMPARE(window->days()->text(), QString());
    QVERIFY(!window->goBtn()->isEnabled());
}

void MainWindowTest::birthDateAfterChartDate() {
    dataWIn* window = open();
    // 8 March is after the chart date of 7 March, so the error shows and both chart buttons are
    // off. Once the chart date is 8 March too, the age is 0 days and Display works.
    pickBirthDate(QDate(2024, 3, 8));
    QCOMPARE(window->days()->text(), QStringLiteral("Date range error!"));
    QVERIFY(!window->goBtn()->isEnabled());
    QVERIFY(!window->goPrintBtn()->isEnabled());
    pickChartDate(QDate(2024, 3, 8));
    QCOMPARE(window->days()->text(), QStringLiteral("0 days old"));
    QVERIFY(window->goBtn()->isEnabled());
}

void MainWindowTest::displayAfterChartSteps() {
    dataWIn* window = open();
    QTest::keyClicks(window->bioName(), QStringLiteral("Ann"));
    QTest::keyClicks(window->bioLastName(), QStringLiteral("Lee"));
    pickBirthDate(QDate(1970, 3, 5));
    // Display opens the chart on the window's month, March 2024.
    QTest::mouseClick(window->goBtn(), Qt::LeftButton);
    bioWIn* chart = bioWIn::openInstance();
    QVERIFY(chart);
    QCOMPARE(chart->control<QLabel>("bioGraphDate")->text(), QStringLiteral("March 2024"));

    // Stepped on by two months, the chart shows 1 May with that day's age.
    chart->nextMonth();
    chart->nextMonth();
    QCOMPARE(chart->control<QLabel>("bioGraphDate")->text(), QStringLiteral("May 2024"));
    // Two month steps reach 1 May. 24 days to 31 March, 30 in April and 1 more add 55 to 19726,
    // giving 19781.
    QCOMPARE(app_->daysOfLife, 19781);
    // Display again reuses the open chart and resets both it and App to the window's date: 7 March
    // and 19726 days.
    QTest::mouseClick(window->goBtn(), Qt::LeftButton);
    QCOMPARE(bioWIn::openInstance(), chart);
    QCOMPARE(app_->monthOfCalc, 3);
    QCOMPARE(app_->dayOfCalc, 7);
    QCOMPARE(app_->daysOfLife, 19726);
    QCOMPARE(chart->control<QLabel>("bioGraphDate")->text(), QStringLiteral("March 2024"));
    QCOMPARE(chart->control<QLabel>("name")->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(app_->bioName, QStringLiteral("Ann"));
    QCOMPARE(app_->bioNameLast, QStringLiteral("Lee"));
    QCOMPARE(chart->control<QLabel>("birth")->text(), QStringLiteral("Thursday, March 5, 1970"));
    QCOMPARE(chart->control<QLabel>("StaticDayOfBirth")->text(), QStringLiteral("5"));
    QCOMPARE(chart->control<QLabel>("StaticMonthOfBirth")->text(), QStringLiteral("3"));
    QCOMPARE(chart->control<QLabel>("StaticYearOfBirth")->text(), QStringLiteral("1970"));
    // The colour rectangles show the colours set in init.
    QCOMPARE(chart->control<RectangleControl>("coloreFisico")->fillColor(), QColor(200, 0, 0));
    QCOMPARE(chart->control<RectangleControl>("coloreEmotivo")->fillColor(), QColor(0, 150, 0));
    QCOMPARE(chart->control<RectangleControl>("coloreIntellettuale")->fillColor(), QColor(0, 0, 100));

    // A closed chart window is made anew.
    QPointer<bioWIn> closed = chart;
    closeChart();
    QVERIFY(closed.isNull());
    QTest::mouseClick(window->goBtn(), Qt::LeftButton);
    QVERIFY(bioWIn::openInstance());
    QCOMPARE(bioWIn::openInstance()->control<QLabel>("name")->text(), QStringLiteral("Ann Lee"));
}

void MainWindowTest::ageCountsTheShownDateAfterChartSteps_data() {
    // The three ways of taking a new birth date while a chart is open.
    QTest::addColumn<QString>("pick");
    QTest::newRow("birth-date button") << "birth date";
    QTest::newRow("address-book row") << "address book";
    QTest::newRow("names-list row") << "names list";
}

void MainWindowTest::ageCountsTheShownDateAfterChartSteps() {
    QFETCH(QString, pick);
    dataWIn* window = open();
    // The birth-date button keeps the names in the fields; a list row brings its own.
    const auto takePerson = [&](const QString& first, const QString& last, const QDate& date) {
        const QString text = date.toString(Qt::ISODate);
        if (pick == "birth date") {
            pickBirthDate(date);
        } else if (pick == "address book") {
            window->Listbox1()->AddRow({first, last, text});
            window->Listbox1_CellClick(window->Listbox1()->ListCount() - 1, 0);
        } else {
            window->Listbox2()->AddRow({first, last, text});
            window->Listbox2_CellClick(window->Listbox2()->ListCount() - 1, 0);
        }
    };
    const auto takeBirthDate = [&](const QDate& date) { takePerson("Ada", "Lee", date); };
    // The chart names Maximiliana Wolkenstein when only the birth date changes, and Ada Lee when a
    // row was taken.
    const QString firstShown = pick == "birth date" ? "Maximiliana Wolkenstein" : "Ada Lee";
    window->bioName()->setText("Maximiliana");
    window->bioLastName()->setText("Wolkenstein");
    pickBirthDate(QDate(1970, 3, 5));
    QTest::mouseClick(window->goBtn(), Qt::LeftButton);
    bioWIn* chart = bioWIn::openInstance();
    // The chart now stands on May 2024.
    chart->nextMonth();
    chart->nextMonth();

    // The window counts to the date it shows, 7 March 2024; the chart keeps its month, now with the age of
    // the new birth date on it, and its next step goes on from there.
    takeBirthDate(QDate(1980, 1, 1));
    QCOMPARE(window->birthDateLong()->text(), QStringLiteral("Tuesday, January 1, 1980"));
    QCOMPARE(window->days()->text(), QString("%1 days old").arg(QDate(1980, 1, 1).daysTo(today)));
    // App keeps the chart's date, 1 May 2024, and counts the new age to it rather than to the
    // window's date.
    QCOMPARE(QDate(app_->yearOfCalc, app_->monthOfCalc, app_->dayOfCalc), QDate(2024, 5, 1));
    QCOMPARE(app_->daysOfLife, QDate(1980, 1, 1).daysTo(QDate(2024, 5, 1)));
    chart->nextMonth();
    QCOMPARE(chart->control<QLabel>("bioGraphDate")->text(), QStringLiteral("June 2024"));
    QCOMPARE(app_->daysOfLife, QDate(1980, 1, 1).daysTo(QDate(2024, 6, 1)));
    // The step drew the new person's curves, so the chart names that person.
    QCOMPARE(chart->name()->text(), firstShown);
    QCOMPARE(chart->birth()->text(), QStringLiteral("Tuesday, January 1, 1980"));

    // So does the redraw of the colour settings' "Defaults".
    takePerson("Al", "Bo", QDate(1960, 5, 1));
    // The chart's BevelButton1 opens the colour window, whose PushButton3 is the "Defaults" that
    // redraws.
    QTest::mouseClick(chart->BevelButton1(), Qt::LeftButton);
    QVERIFY(colorsWin::openInstance());
    QTest::mouseClick(colorsWin::openInstance()->PushButton3(), Qt::LeftButton);
    // With the birth-date button the fields still hold Maximiliana Wolkenstein, so Al Bo is named
    // only when a row brought those names. The birth date shown is Al Bo's either way.
    QCOMPARE(chart->name()->text(), pick == "birth date" ? firstShown : QStringLiteral("Al Bo"));
    QCOMPARE(chart->birth()->text(), QStringLiteral("Sunday, May 1, 1960"));

    // Stepped back before the new birth date, the chart does not make the window's count an error, and App
    // keeps the chart's own (negative) count.
    for (int i = 0; i < 50; ++i)
        chart->prevYear();
    // Fifty year steps back from June 2024 reach June 1974, before the birth date of 2000 taken
    // next. The window's own count to 7 March 2024 stays positive, so its buttons stay enabled.
    takeBirthDate(QDate(2000, 1, 1));
    QCOMPARE(window->days()->text(), QString("%1 days old").arg(QDate(2000, 1, 1).daysTo(today)));
    QVERIFY(window->goBtn()->isEnabled());
    QVERIFY(window->goPrintBtn()->isEnabled());
    QCOMPARE(QDate(app_->yearOfCalc, app_->monthOfCalc, app_->dayOfCalc), QDate(1974, 6, 1));
    QCOMPARE(app_->daysOfLife, QDate(2000, 1, 1).daysTo(QDate(1974, 6, 1)));

    // "Display" charts the window's date again.
    QTest::mouseClick(window->goBtn(), Qt::LeftButton);
    QCOMPARE(chart->control<QLabel>("bioGraphDate")->text(), QStringLiteral("March 2024"));
    QCOMPARE(app_->daysOfLife, QDate(2000, 1, 1).daysTo(today));
}

void MainWindowTest::chartDrawsTheCurvesOfThePersonItNames_data() {
    QTest::addColumn<QString>("change"); // made in the main window once Anna is charted
    QTest::addColumn<QString>("redraw");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("named");
    // Anna is charted on March 2024. A month step then shows April 2024, a year step March 2025,
    // and Defaults keeps the month. After the chart date 1 January 1970, the chart shows January
    // 1970, or February 1970 after a month step. Only in that case does the chart still name Anna,
    // whose birth date is valid.
    const QString bad = QStringLiteral("a row without a birth date");
    const QString earlier = QStringLiteral("a chart date before the birth date");
    QTest::newRow("row without a birth date, month step") << bad << "month step"
                                                          << "April 2024" << false;
    QTest::newRow("row without a birth date, year step") << bad << "year step"
                                                         << "March 2025" << false;
    QTest::newRow("row without a birth date, Defaults") << bad << "Defaults"
                                                        << "March 2024" << false;
    QTest::newRow("chart date before the birth date, Defaults") << earlier << "Defaults"
                                                                << "January 1970" << true;
    QTest::newRow("chart date before the birth date, month step") << earlier << "month step"
                                                                  << "February 1970" << true;
}

// Whatever redraws the chart, its curves are those of the person and birth date it names, on the month its
// caption shows: none for someone without a birth date, none before the birth.
void MainWindowTest::chartDrawsTheCurvesOfThePersonItNames() {
    QFETCH(QString, change);
    QFETCH(QString, redraw);
    QFETCH(QString, caption);
    QFETCH(bool, named);
    dataWIn* window = open();
    Listbox* list = window->Listbox2();
    // Anna has a birth date; the second row's "hello" is not one.
    list->AddRow({QStringLiteral("Anna"), QStringLiteral("Rossi"), QStringLiteral("1980-03-22")});
    list->AddRow({QStringLiteral("Bad"), QStringLiteral("Cell"), QStringLiteral("hello")});
    clickCell(list, 0);
    QTest::mouseClick(window->goBtn(), Qt::LeftButton);
    bioWIn* chart = bioWIn::openInstance();
    QVERIFY(chart);
    // curvePixels counts pixels in the curve colours held by App; Anna's chart has some.
    QVERIFY(curvePixels(chart->bioCanvas()->image(), *app_) > 0);

    if (change == "a row without a birth date") {
        clickCell(list, 1);
        // Taking the bad row leaves no birth date, which the window shows as an error.
        QCOMPARE(window->days()->text(), QStringLiteral("Date range error!"));
    } else {
        pickChartDate(QDate(1970, 1, 1));
    }
    if (redraw == "month step") {
        // Right steps the chart one month and Up one year, as the captions in the data show.
        QTest::keyClick(chart, Qt::Key_Right);
    } else if (redraw == "year step") {
        QTest::keyClick(chart, Qt::Key_Up);
    } else {
        QTest::mouseClick(chart->BevelButton1(), Qt::LeftButton);
        QVERIFY(colorsWin::openInstance());
        QTest::mouseClick(colorsWin::openInstance()->PushButton3(), Qt::LeftButton);
    }
    QCOMPARE(chart->bioGraphDate()->text(), caption);
    QCOMPARE(chart->name()->text(),
             named ? QStringLiteral("Anna Rossi") : QStringLiteral("Unknown user name"));
    QCOMPARE(chart->birth()->text(),
             named ? QStringLiteral("Saturday, March 22, 1980") : QStringLiteral("Date of birth"));
    // Whatever the redraw, no curve is drawn: either the person has no birth date or the month is
    // before the birth.
    QCOMPARE(curvePixels(chart->bioCanvas()->image(), *app_), 0);

    // Anna taken again, the next redraw is hers.
    clickCell(list, 0);
    // Left steps back a month and draws Anna again; App counts her age to the 1st of the month
    // shown.
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(chart->name()->text(), QStringLiteral("Anna Rossi"));
    QCOMPARE(app_->daysOfLife, QDate(1980, 3, 22).daysTo(QDate(app_->yearOfCalc, app_->monthOfCalc, 1)));
}

void MainWindowTest::returnPressesDisplay() {
    dataWIn* window = open();
    // Return in a name field does nothing while Display is disabled. Once a birth date enables it,
    // Return in the first-name field and the keypad Enter in the last-name field each open the
    // chart.
    QTest::keyClick(window->bioName(), Qt::Key_Return);
    QVERIFY(!bioWIn::openInstance()); // "Display" is not enabled yet
    pickBirthDate(QDate(1970, 3, 5));
    QTest::keyClick(window->bioName(), Qt::Key_Return);
    QVERIFY(bioWIn::openInstance());
    closeChart();
    QTest::keyClick(window->bioLastName(), Qt::Key_Enter);
    QVERIFY(bioWIn::openInstance());
}

void MainWindowTest::nameFieldsStopAtAThousandCharacters_data() {
    QTest::addColumn<QString>("text"); // in the field before, the cursor at its end unless cursor says
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("how"); // "paste", "type" or "set"
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const QString kichi = QStringLiteral("\U00020BB7");
    const QString cake = QStringLiteral("\U0001F382");
    const QString a1000(1000, u'a');
    // 1,500 letters pass 1,000, so the paste is refused whole and the field stays empty.
    QTest::newRow("paste of 1,500 letters refused") << "" << -1 << "paste" << QString(1500, u'x') << "";
    // 600 emoji are 1,200 UTF-16 units but 600 characters, so they fit.
    QTest::newRow("paste of 600 emoji") << "" << -1 << "paste" << cake.repeated(600) << cake.repeated(600);
    QTest::newRow("paste of 1,000 kichi")
        << "" << -1 << "paste" << kichi.repeated(1000) << kichi.repeated(1000);
    QTest::newRow("paste of 1,001 kichi refused") << "" << -1 << "paste" << kichi.repeated(1001) << "";
    // "Anna" plus 997 letters would make 1,001 characters, so the paste is refused even though it
    // goes in at position 2.
    QTest::newRow("paste into the middle refused whole")
        << "Anna" << 2 << "paste" << QString(997, u'x') << "Anna";
    // 999 letters plus two kichi make 1,001: nothing of the paste is taken, not even the one kichi
    // that would fit.
    QTest::newRow("paste of two kichi where one fits refused")
        << QString(999, u'a') << -1 << "paste" << kichi + kichi << QString(999, u'a');
    QTest::newRow("typing the 600th emoji")
        << cake.repeated(599) << -1 << "type" << cake << cake.repeated(600);
    QTest::newRow("typing a kichi into a full field")
        << kichi.repeated(1000) << -1 << "type" << kichi << kichi.repeated(1000);
    // A full field takes nothing typed, wherever the cursor stands.
    QTest::newRow("typing at the start of a full field") << a1000 << 0 << "type"
                                                         << "X" << a1000;
    QTest::newRow("set to 600 kichi") << "" << -1 << "set" << kichi.repeated(600) << kichi.repeated(600);
    // setText is cut to the first 1,000 characters instead of being refused.
    QTest::newRow("set to 1,500 letters") << "" << -1 << "set" << QString(1500, u'x') << QString(1000, u'x');
}

// A name is at most 1,000 characters, however it comes into a field; a character of two UTF-16 units, an
// emoji or U+20BB7 of Japanese names, is one, and is never cut in half. What is typed or pasted past the
// limit is refused whole.
void MainWindowTest::nameFieldsStopAtAThousandCharacters() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    dataWIn* window = open();
    // Each case runs on both name fields.
    for (QLineEdit* field : {window->bioName(), window->bioLastName()}) {
        field->setText(text);
        QCOMPARE(field->text(), text);
        if (cursor >= 0) field->setCursorPosition(cursor);
        if (how == "paste") {
            QGuiApplication::clipboard()->setText(input);
            QTest::keySequence(field, QKeySequence::Paste);
        } else if (how == "type") {
            // Key_unknown with the whole text sends it as one key event, so an emoji's two UTF-16
            // units arrive together.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, input, Qt::NoModifier);
        } else {
            field->setText(input);
        }
        QCOMPARE(field->text(), expected);
    }
    // Both fields end with the same text, and App holds each field's text.
    QCOMPARE(app_->bioName, expected);
    QCOMPARE(app_->bioNameLast, expected);
}

// Ctrl+Z in field gives each text of undone in turn, with nothing selected, as after any undo of typing: the
// next key typed must not replace the whole name.
static void undoesTo(QLineEdit* field, const QStringList& undone) {
    for (const QString& text : undone) {
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), text);
        QCOMPARE(field->selectedText(), QString());
    }
}

void MainWindowTest::nameFieldsKeepTheirUndoHistory_data() {
    QTest::addColumn<QString>("filler"); // pasted after "Anna " is typed
    QTest::addColumn<QString>("how");    // "type" or "paste"
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QStringList>("undone"); // the text after each Ctrl+Z
    const QString kichi = QStringLiteral("\U00020BB7");
    const QString cake = QStringLiteral("\U0001F382");
    // full is 5 + 995 = 1,000 characters; short1 is 999 and short10 is 995.
    const QString full = "Anna " + QString(995, u'x');
    const QString short1 = "Anna " + QString(994, u'x');
    const QString short10 = "Anna " + QString(990, u'x');
    QTest::newRow("a letter typed into a full field") << QString(995, u'x') << "type"
                                                      << "b" << full << QStringList{"Anna ", ""};
    // "Anna " plus 994 letters is 999 characters, so one more letter fits. It becomes its own undo
    // step, ahead of the paste and the typing.
    QTest::newRow("the 1,000th letter typed") << QString(994, u'x') << "type"
                                              << "b" << short1 + "b" << QStringList{short1, "Anna ", ""};
    // 995 + 6 = 1,001 is refused, and undo still goes back through the earlier paste and the
    // typing.
    QTest::newRow("a paste that does not fit")
        << QString(990, u'x') << "paste" << QString(6, u'y') << short10 << QStringList{"Anna ", ""};
    QTest::newRow("a paste that fits to the last character")
        << QString(990, u'x') << "paste" << QString(5, u'y') << short10 + QString(5, u'y')
        << QStringList{short10, "Anna ", ""};
    // "Anna " and 995 kichi are 1,000 characters, though 1,995 UTF-16 units.
    QTest::newRow("a kichi typed into a field full of them")
        << kichi.repeated(995) << "type" << kichi << "Anna " + kichi.repeated(995)
        << QStringList{"Anna ", ""};
    QTest::newRow("the 1,000th character a kichi")
        << kichi.repeated(994) << "type" << kichi << "Anna " + kichi.repeated(995)
        << QStringList{"Anna " + kichi.repeated(994), "Anna ", ""};
    QTest::newRow("an emoji pasted into a field full of them")
        << cake.repeated(995) << "paste" << cake << "Anna " + cake.repeated(995) << QStringList{"Anna ", ""};
    // One kichi would fit, but the paste of two is refused whole.
    QTest::newRow("two kichi pasted where one fits")
        << QString(994, u'x') << "paste" << kichi + kichi << short1 << QStringList{"Anna ", ""};
    // The tab and the line feed become spaces, and the whole paste is one undo step back to "Anna
    // Maria".
    QTest::newRow("a paste made plain") << "Maria"
                                        << "paste"
                                        << "\tLuisa\n"
                                        << "Anna Maria Luisa " << QStringList{"Anna Maria", "Anna ", ""};
}

// An edit that fits a name field is taken, one that does not is refused, and neither costs the field its
// undo history: Ctrl+Z still takes back the edits made before.
void MainWindowTest::nameFieldsKeepTheirUndoHistory() {
    QFETCH(QString, filler);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, edited);
    QFETCH(QStringList, undone);
    dataWIn* window = open();
    // Pastes with Ctrl+V through the clipboard.
    const auto paste = [](QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    for (QLineEdit* field : {window->bioName(), window->bioLastName()}) {
        QTest::keyClicks(field, "Anna ");
        paste(field, filler);
        QCOMPARE(field->text(), "Anna " + filler);
        if (how == "paste")
            paste(field, input);
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, input, Qt::NoModifier);
        QCOMPARE(field->text(), edited);
        QCOMPARE(field == window->bioName() ? app_->bioName : app_->bioNameLast, edited);
        undoesTo(field, undone);
        // A failed QCOMPARE inside undoesTo returns only from undoesTo, so the loop stops here
        // instead of going on to the second field.
        if (QTest::currentTestFailed()) return;
    }
}

void MainWindowTest::nameFieldsMakePastesPlain_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("left"); // times Left is pressed before the paste; negative: Shift+Left, selecting
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typedAfter"); // "\b" is Backspace, "\x1A" Ctrl+Z
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("undone"); // the text after each Ctrl+Z
    const QString x995(995, u'x');
    // U+202E is not kept, so 995 letters after "Anna " make 1,000 characters and fit.
    QTest::newRow("U+202E and 995 letters after 'Anna '")
        << "Anna " << 0 << QStringLiteral("\u202E") + x995 << ""
        << "Anna " + x995 << QStringList{"Anna ", ""};
    // Both isolate marks are dropped, leaving the 995 letters.
    QTest::newRow("U+2066, 995 letters and U+2069 after 'Anna '")
        << "Anna " << 0 << QStringLiteral("\u2066") + x995 + QStringLiteral("\u2069") << ""
        << "Anna " + x995 << QStringList{"Anna ", ""};
    // Without the mark there are still 996 letters, 1,001 characters in all, so the paste is
    // refused and only the typing is left to undo.
    QTest::newRow("U+202E and 996 letters after 'Anna ' refused whole")
        << "Anna " << 0 << QStringLiteral("\u202E") + x995 + u'x' << ""
        << "Anna " << QStringList{""};
    // The tab becomes a space and the cursor stands after the paste, so Z goes in before B. Undo
    // takes back Z, then the paste.
    QTest::newRow("x<TAB>y after A in AB, then Z") << "AB" << 1 << "x\ty"
                                                   << "Z"
                                                   << "Ax yZB" << QStringList{"Ax yB", "AB", ""};
    QTest::newRow("x<LF>y after A in AB, then Z") << "AB" << 1 << "x\ny"
                                                  << "Z"
                                                  << "Ax yZB" << QStringList{"Ax yB", "AB", ""};
    // CR LF together give one space, not two.
    QTest::newRow("x<CR><LF>y after A in AB, then Z") << "AB" << 1 << "x\r\ny"
                                                      << "Z"
                                                      << "Ax yZB" << QStringList{"Ax yB", "AB", ""};
    // U+202E is dropped with no space put in its place.
    QTest::newRow("x, U+202E, y after A in AB, then Z") << "AB" << 1 << QStringLiteral("x\u202Ey") << "Z"
                                                        << "AxyZB" << QStringList{"AxyB", "AB", ""};
    // Only what the paste changed is replaced: here it could as well be the text after the cursor.
    QTest::newRow("U+202E and xy before xy, then Z") << "xy" << 2 << QStringLiteral("\u202Exy") << "Z"
                                                     << "xyZxy" << QStringList{"xyxy", "xy", ""};
    // The emoji pasted shares its first UTF-16 unit with the one after the cursor: the undo left the cursor
    // between the two halves of that one, and the next key split it.
    const QString gift = QStringLiteral("\U0001F381");
    const QString cake = QStringLiteral("\U0001F382");
    QTest::newRow("U+1F381 and a tab before U+1F382, then Ctrl+Z and k")
        << cake << 1 << gift + u'\t' << "\x1Ak"
        << "k" + cake << QStringList{cake, ""};
    // The emoji pasted shares its last UTF-16 unit with the one it replaces: the undo selected only the first
    // half of that one, and the next key replaced it. (Undoing "k" selects what it replaced, as Qt does.)
    QTest::newRow("a tab and U+1F200 over U+1F600 in A, U+1F600, then Ctrl+Z and k")
        << QStringLiteral("A\U0001F600") << -1 << QStringLiteral("\t\U0001F200") << "\x1Ak"
        << "Ak" << QStringList();
    // The cursor is after the pasted letters and before the space, so Backspace removes the last
    // x. Undo brings that x back, then removes the paste.
    QTest::newRow("U+202E and 995 letters after 'Anna' in 'Anna ', then Backspace")
        << "Anna " << 1 << QStringLiteral("\u202E") + x995 << "\b"
        << "Anna" + x995.chopped(1) + " " << QStringList{"Anna" + x995 + " ", "Anna ", ""};
}

// A paste is taken as the name keeps it, without its control characters: it fits when what is kept fits,
// the cursor stands right after it, as after any paste, and Ctrl+Z takes it back as one edit.
void MainWindowTest::nameFieldsMakePastesPlain() {
    QFETCH(QString, typed);
    QFETCH(int, left);
    QFETCH(QString, pasted);
    QFETCH(QString, typedAfter);
    QFETCH(QString, expected);
    QFETCH(QStringList, undone);
    dataWIn* window = open();
    for (QLineEdit* field : {window->bioName(), window->bioLastName()}) {
        // In one key event, as an input method gives an emoji.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, typed, Qt::NoModifier);
        // A negative count selects with Shift+Left instead of moving the cursor.
        for (int i = 0; i < std::abs(left); ++i)
            QTest::keyClick(field, Qt::Key_Left, left < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        // "\x1A" in typedAfter stands for Ctrl+Z; any other character is typed as its own key.
        for (const QChar key : typedAfter) {
            if (key == u'\x1A')
                QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::keyClick(field, key.toLatin1());
        }
        QCOMPARE(field->text(), expected);
        QCOMPARE(field == window->bioName() ? app_->bioName : app_->bioNameLast, expected);
        undoesTo(field, undone);
        if (QTest::currentTestFailed()) return;
    }
}

void MainWindowTest::chartKeepsTheNamesInOrder_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("asTyped");                              // shown with nothing added
    const QString avi = QStringLiteral("\u05D0\u05D1\u05D9\u200F"); // ending in a right-to-left mark
    QTest::newRow("Hebrew names of different lengths")
        << QStringLiteral("\u05D0\u05D1\u05E8\u05D4\u05DD") << QStringLiteral("\u05DC\u05D5\u05D9") << true
        << false;
    QTest::newRow("Hebrew names, the first ending in a mark")
        << avi << QStringLiteral("\u05DB\u05D4\u05DF") << true << false;
    QTest::newRow("Arabic names") << QStringLiteral("\u0645\u062D\u0645\u062F")
                                  << QStringLiteral("\u0627\u0644\u0639\u0644\u064A") << true << false;
    // A name of two scripts runs in the direction of its first letter's.
    QTest::newRow("Hebrew first name, Latin last name") << avi << "Cohen" << true << false;
    QTest::newRow("Latin first name, Hebrew last name")
        << "Anna" << QStringLiteral("\u05DB\u05D4\u05DF") << false << false;
    // Only for Latin names must the label show exactly "first last".
    QTest::newRow("Latin names") << "Anna"
                                 << "Rossi" << false << true;
}

// The chart window shows the full name in its own direction: a right-to-left name reads first name, then
// last name, from the right. Each name isolated on its own put the first name on the left. The names kept
// are as typed, and a Latin name is shown as it always was.
void MainWindowTest::chartKeepsTheNamesInOrder() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, asTyped);
    // chartedName types the names, picks a birth date and clicks Display.
    QLabel* label = chartedName(first, last);
    QVERIFY(label);
    // App keeps the names exactly as typed, marks included.
    QCOMPARE(app_->bioName, first);
    QCOMPARE(app_->bioNameLast, last);
    // namesInOrder judges the label's text as it is laid out in the label's font.
    QVERIFY2(namesInOrder(label->text(), label->font(), first, last, rightToLeft), qPrintable(label->text()));
    if (asTyped) QCOMPARE(label->text(), first + u' ' + last);
}

void MainWindowTest::chartShowsALongNameFromItsBeginning_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("cut");
    // Repeats the word and keeps the first count characters, so each name is exactly 70 letters.
    const auto letters = [](const QString& word, int count) { return word.repeated(count).left(count); };
    QTest::newRow("long Hebrew name") << QStringLiteral("אברהם יצחק יעקב משה אהרן דוד")
                                      << QStringLiteral("בן־אליעזר־רוזנבלום־וייסברג־כהן") << true << true;
    QTest::newRow("Hebrew, 70 letters each")
        << letters(QStringLiteral("\u05D0\u05D1\u05E8\u05D4\u05DD"), 70)
        << letters(QStringLiteral("\u05DC\u05D5\u05D9"), 70) << true << true;
    QTest::newRow("long Latin name") << "Maximilian Alexander Konstantin"
                                     << "Hohenzollern-Sigmaringen-Wittelsbach" << false << true;
    QTest::newRow("short Hebrew name") << QStringLiteral("\u05D0\u05D1\u05E8\u05D4\u05DD")
                                       << QStringLiteral("\u05DC\u05D5\u05D9") << true << false;
    QTest::newRow("short Latin name") << "Anna"
                                      << "Rossi" << false << false;
}

// The chart's name label drew a name wider than itself from its left edge and clipped the rest: for a
// right-to-left name, its beginning. Such a name is cut at its end in reading order with "…" instead; one
// that fits is shown as it always was.
void MainWindowTest::chartShowsALongNameFromItsBeginning() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, cut);
    const QLabel* label = chartedName(first, last);
    QVERIFY(label);
    const QString text = label->text();
    const QString name = first + u' ' + last;
    QString shown = text; // what draws a glyph, in reading order
    // Format characters such as direction marks draw nothing, so they are taken out before the
    // text is compared with the name.
    shown.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    if (cut) {
        // A cut name ends, in reading order, with "…"; it is removed before the prefix check.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(text));
        shown.chop(1);
    }

    // Everything is drawn within the label, and it is the name's beginning.
    QTextLayout layout(text, label->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QVERIFY2(line.naturalTextWidth() <= label->contentsRect().width(), qPrintable(text));
    // What shows must be the start of the full name, and must include at least the first five
    // characters of the first name.
    QVERIFY2(name.startsWith(shown) && shown.startsWith(first.left(5)), qPrintable(text));
    if (!cut) {
        QCOMPARE(shown, name);
        // A Latin name that fits is shown as its plain text, with nothing added.
        if (!rightToLeft) QCOMPARE(text, name);
        return;
    }
    // The "…" stands at the name's end in reading order: at the left of a right-to-left name.
    const Extent ellipsis = drawnAt(layout, text.lastIndexOf(QChar(0x2026)), 1);
    // The ellipsis must stand at the left edge, within half a pixel, for a right-to-left name, and
    // at the right end for a left-to-right one.
    QVERIFY2(rightToLeft ? ellipsis.left <= 0.5 : ellipsis.right >= line.naturalTextWidth() - 0.5,
             qPrintable(text));
}

void MainWindowTest::chartShowsMarkupAsTyped_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("tags") << "<b>Anna</b>"
                          << "Rossi";
    QTest::newRow("a picture") << "<img src=\"anna.png\">"
                               << "Rossi";
}

// A name that looks like markup is drawn as the letters typed: read as markup, it drew bold text, or a
// picture from a file.
void MainWindowTest::chartShowsMarkupAsTyped() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QLabel* label = chartedName(first, last);
    QVERIFY(label);
    // The label's text is exactly the typed text.
    QCOMPARE(label->text(), first + u' ' + last);
    // A reference label set to plain text, with the same parent, font, palette, alignment and
    // geometry. The two labels must draw the same pixels.
    QLabel plain(label->parentWidget());
    plain.setTextFormat(Qt::PlainText);
    plain.setText(label->text());
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    plain.setGeometry(label->geometry());
    plain.show();
    // Both grabs are brought to one format before they are compared.
    const auto drawn = [](QLabel* l) { return l->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QCOMPARE(drawn(label), drawn(&plain));
}

void MainWindowTest::addressBookClickAndDoubleClick() {
    // Zoe's birthday in 2030 is after today. Bob has no birthday and is not listed, so two rows
    // remain.
    writeCard(QStringLiteral("zoe.vcf"), card(QStringLiteral("Zoe"), QStringLiteral("Young"), "2030-01-01"));
    writeCard(QStringLiteral("others.vcf"),
              card(QStringLiteral("Bob"), QStringLiteral("Nobirthday"), {}) +
                  card(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1970-03-05")));
    dataWIn* window = open();
    Listbox* list = window->Listbox1();
    QCOMPARE(list->ListCount(), 2);
    QCOMPARE(list->Cell(0, 0), QStringLiteral("Ann"));
    QCOMPARE(list->Cell(0, 1), QStringLiteral("Lee"));
    QCOMPARE(list->Cell(0, 2), QStringLiteral("1970-03-05"));
    QCOMPARE(list->Cell(1, 0), QStringLiteral("Zoe"));

    // A single click takes the person into the fields, counts the age (19726 days) and enables
    // Add.
    clickCell(list, 0);
    QCOMPARE(window->bioName()->text(), QStringLiteral("Ann"));
    QCOMPARE(window->bioLastName()->text(), QStringLiteral("Lee"));
    QCOMPARE(window->birthDateLong()->text(), QStringLiteral("Thursday, March 5, 1970"));
    QCOMPARE(app_->dayOfBirth, 5);
    QCOMPARE(app_->monthOfBirth, 3);
    QCOMPARE(app_->yearOfBirth, 1970);
    QCOMPARE(window->days()->text(), QStringLiteral("19726 days old"));
    QVERIFY(window->addButton()->isEnabled());
    // A double click opens the chart for that person.
    clickCell(list, 0, true);
    QVERIFY(bioWIn::openInstance());
    QCOMPARE(bioWIn::openInstance()->control<QLabel>("name")->text(), QStringLiteral("Ann Lee"));
    closeChart();

    // Born after the chart date: the error shows, and a double click opens nothing.
    clickCell(list, 1);
    QCOMPARE(window->days()->text(), QStringLiteral("Date range error!"));
    clickCell(list, 1, true);
    QVERIFY(!bioWIn::openInstance());
}

void MainWindowTest::addressBookRefresh() {
    dataWIn* window = open();
    QCOMPARE(window->Listbox1()->ListCount(), 0);
    // A BDAY in the basic form, without dashes, is listed as 1970-03-05.
    writeCard(QStringLiteral("ann.vcf"), card(QStringLiteral("Ann"), QStringLiteral("Lee"), "19700305"));
    QTest::mouseClick(window->BevelButton1(), Qt::LeftButton);
    QCOMPARE(window->Listbox1()->ListCount(), 1);
    QCOMPARE(window->Listbox1()->Cell(0, 2), QStringLiteral("1970-03-05"));
    // A second refresh replaces the list, so the card is not listed twice.
    QTest::mouseClick(window->BevelButton1(), Qt::LeftButton);
    QCOMPARE(window->Listbox1()->ListCount(), 1);
}

void MainWindowTest::addressBookBeyondItsBoundsIsTold_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("damagedBooks"); // Evolution books beside the cards
    QTest::addColumn<QStringList>("expected");
    // At most 20,000 contacts are listed, and by the last row at most 100 books are read. Each
    // reason for leaving contacts out has its own clause, and two reasons together share one
    // message.
    QTest::newRow("as many contacts as are read") << 20'000 << 0 << QStringList();
    QTest::newRow("one more")
        << 20'001 << 0
        << QStringList{
               QStringLiteral("Your address book holds more than Orvanta reads, so not every contact is "
                              "listed: 20,000 contacts with a birthday are listed.")};
    // A contacts.db that is not a database counts as a damaged book.
    QTest::newRow("a damaged Evolution book")
        << 1 << 1
        << QStringList{QStringLiteral("An Evolution address book could not be read as it is, so not every "
                                      "contact is listed: 1 contact with a birthday is listed.")};
    // One more book than are read.
    QTest::newRow("101 damaged Evolution books")
        << 1 << 101
        << QStringList{QStringLiteral("Your address book holds more than Orvanta reads, and an Evolution "
                                      "address book could not be read as it is, so not every contact is "
                                      "listed: 1 contact with a birthday is listed.")};
}

// Contacts that the address book holds beyond what is read, or in a book that could not be read, are told,
// each reason, once for each reading and only once the window is up; a book read whole tells nothing.
void MainWindowTest::addressBookBeyondItsBoundsIsTold() {
    QFETCH(int, cards);
    QFETCH(int, damagedBooks);
    QFETCH(QStringList, expected);
    // Each damaged book is a numbered folder whose contacts.db holds text that is not a database.
    for (int i = 0; i < damagedBooks; ++i)
        QVERIFY(
            writeBytes(home_.dataFolder() + QStringLiteral("/evolution/addressbook/%1/contacts.db").arg(i),
                       "not a database"));
    QString all;
    // First names are numbered with five digits, from First00000 on.
    for (int i = 0; i < cards; ++i)
        all +=
            card(QStringLiteral("First%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("Last"), "1970-03-05");
    writeCard(QStringLiteral("all.vcf"), all);
    QStringList told;
    // Messages are collected instead of shown.
    seams().tell = [&told](QWidget*, const QString& text) { told << text; };

    // instance() makes and shows the window. The message must not come while that happens, only
    // once events are processed.
    dataWIn* window = dataWIn::instance();
    QVERIFY(window->isVisible());
    QVERIFY(told.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(told, expected);
    // The list holds as many cards as were read, at most 20,000.
    QCOMPARE(window->Listbox1()->ListCount(), std::min(cards, 20'000));

    told.clear();
    // Refresh reads the book again and tells the same reasons once more.
    QTest::mouseClick(window->BevelButton1(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(told, expected);
}

void MainWindowTest::unreadableBirthdayText() {
    dataWIn* window = open();
    // A valid birth date comes first, so the row's invalid one can be seen to clear it.
    pickBirthDate(QDate(1970, 3, 5));
    // 30 February is no date. The name is taken, the birth date is cleared, App's day of birth is
    // 0 and every button that needs a birth date is disabled.
    window->Listbox1()->AddRow({QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1970-02-30")});
    clickCell(window->Listbox1(), 0);
    QCOMPARE(window->bioName()->text(), QStringLiteral("Ann"));
    QCOMPARE(window->birthDateLong()->text(), QString());
    QCOMPARE(app_->dayOfBirth, 0);
    QCOMPARE(window->days()->text(), QStringLiteral("Date range error!"));
    QVERIFY(!window->goBtn()->isEnabled());
    QVERIFY(!window->goPrintBtn()->isEnabled());
    QVERIFY(!window->addButton()->isEnabled());
    // With no birth date, a new chart date counts nothing.
    pickChartDate(QDate(2024, 4, 1));
    QCOMPARE(window->days()->text(), QStringLiteral("Date range error!"));
}

void MainWindowTest::openAddressBook() {
    dataWIn* window = open();
    QStringList launched;
    QList<QUrl> opened;
    QStringList told;
    bool urlWorks = true;
    // launch records the program's file name and its arguments and reports success without
    // starting anything.
    seams().launch = [&launched](const QString& program, const QStringList& arguments) {
        launched << QFileInfo(program).fileName() + u' ' + arguments.join(u' ');
        return true;
    };
    // openUrl records the address and answers with urlWorks.
    seams().openUrl = [&](const QUrl& url) {
        opened << url;
        return urlWorks;
    };
    seams().tell = [&told](QWidget*, const QString& text) { told << text; };
    // An empty urlOpener stands for no desktop opener program.
    seams().urlOpener = [] { return QString(); };
    const QByteArray path = qgetenv("PATH");
    const QString bin = home_.path() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    // PATH holds only the test's bin folder, so a contacts program is found only when the test
    // puts one there.
    qputenv("PATH", QFile::encodeName(bin));

    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/contacts");
    const QString notFound = QStringLiteral("No address book application was found. ");
    // made is told when the press had to create the folder, and there when the folder already
    // existed.
    const QString made = notFound + "Orvanta made the folder \"" + apart(folder) +
                         "\" for vCard files, but no program could open it.";
    const QString there =
        notFound + "The folder for vCard files is \"" + apart(folder) + "\", but no program could open it.";

    // Nothing installed and nothing to show the contacts folder: the folder made is named.
    urlWorks = false;
    QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
    QCOMPARE(told, QStringList{made});
    // The folder is made even though nothing could show it.
    QVERIFY(QFileInfo(folder).isDir());

    // Pressed again, the folder is named again.
    QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
    // The second press finds the folder already there, so the message says so.
    QCOMPARE(told, QStringList({made, there}));
    QVERIFY(QDir(folder).removeRecursively());
    told.clear();
    opened.clear();

    // Nothing installed: the contacts folder is made and shown.
    urlWorks = true;
    QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
    // With openUrl succeeding, the folder is opened as a file URL, and nothing is told or
    // launched.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(launched.isEmpty());
    QVERIFY(told.isEmpty());

    // Pressed 20 times while the desktop's opener still tries the folder, and again while its message is up:
    // every press tries the folder, and the failures that end while the message is up add none. Once it is
    // answered, the next failure is told again.
    {
        const StandInOpener standIn(3, true);
        seams().urlOpener = [&standIn] { return standIn.program(); };
        // Every message also drains the finished openers, and the first one makes one more press
        // while it is up.
        seams().tell = [&](QWidget*, const QString& text) {
            told << text;
            // A message box is modal: presses and the openers' ends still come while it is up.
            if (told.size() == 1) QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
            finishOpeners();
        };
        told.clear();
        for (int press = 0; press < 20; ++press)
            QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
        standIn.release(21);
        finishOpeners();
        // The 20 presses plus the one during the message make 21 tries, each with the folder.
        QCOMPARE(standIn.addresses(), QStringList(21, folder));
        // All 21 failures end while that one message is up, so only one is told.
        QCOMPARE(told, QStringList{there});
        // Once the message is answered, the next failing press is told again, making 22 tries.
        QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
        standIn.release();
        finishOpeners();
        QCOMPARE(standIn.addresses().size(), 22);
        QCOMPARE(told, QStringList({there, there}));
        // Goes back to a tell that only records.
        seams().tell = [&told](QWidget*, const QString& text) { told << text; };
    }
    // The desktop's opener shows the folder, or ends saying that nothing could: that is told when it ends.
    // Killed by a signal, it tells nothing. Each press after an end tries the folder anew.
    const int killed = StandInOpener::killedBy(SIGKILL);
    // An exit status of 0, or death by SIGKILL, tells nothing; statuses 3 and 4 tell the folder
    // message.
    for (const int status : {0, 3, killed, 0, 4}) {
        const StandInOpener standIn(status);
        seams().urlOpener = [&standIn] { return standIn.program(); };
        told.clear();
        QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
        finishOpeners();
        QCOMPARE(standIn.addresses(), QStringList{folder});
        QCOMPARE(told, status == 0 || status == killed ? QStringList() : QStringList{there});
        // After finishOpeners has run, openers() holds none.
        QCOMPARE(openers().size(), 0);
    }
    // An opener that cannot be started is as good as none, each time.
    seams().urlOpener = [this] { return home_.path() + QStringLiteral("/no-such-opener"); };
    told.clear();
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
        finishOpeners();
    }
    QCOMPARE(told, QStringList({there, there}));
    seams().urlOpener = [] { return QString(); };
    // Once urlOpener names a program, openUrl is no longer used; only the earlier press reached
    // it.
    QCOMPARE(opened.size(), 1);

    // A file in the folder's place: the folder cannot be made, and that is said.
    told.clear();
    // Puts a file where the folder should be.
    QVERIFY(QDir(folder).removeRecursively() && writeBytes(folder, "not a folder"));
    QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
    QCOMPARE(told, QStringList{notFound + "The folder \"" + apart(folder) +
                               "\" for vCard files could not be made."});
    QVERIFY(QFile::remove(folder));

    // The first installed contacts program is started.
    for (const char* program : {"evolution", "gnome-contacts"}) {
        QFile file(bin + u'/' + QString::fromLatin1(program));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Empty files that their owner may execute count as installed programs.
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
    // With both present, gnome-contacts is started, with no arguments; the trailing space comes
    // from joining an empty list.
    QCOMPARE(launched, QStringList{QStringLiteral("gnome-contacts ")});
    QFile::remove(bin + QStringLiteral("/gnome-contacts"));
    // Without gnome-contacts, evolution is started with its contacts component.
    QTest::mouseClick(window->BevelButton2(), Qt::LeftButton);
    QCOMPARE(launched.last(), QStringLiteral("evolution --component=contacts"));
    // PATH is restored for the tests that follow.
    qputenv("PATH", path);
}

// QTEST_MAIN makes the QApplication that the windows need.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
