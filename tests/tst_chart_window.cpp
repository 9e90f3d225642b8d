// The chart window: its controls, its frame kept in App, stepping by keys and hot zones, and its canvas.
#include "app/app.h"
#include "app/menu.h"
#include "app/pictures.h"
#include "chart/bio_win.h"
#include "chart/chart_drawing.h"
#include "colour_settings/colors_win.h"
#include "main_window/data_win.h"
#include "test_support.h"
#include "toolkit/canvas.h"
#include "toolkit/graphics.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const QRgb gridColour = qRgb(200, 100, 50);

// The backdrop's colour: the test pictures are each one plain colour.
QRgb backdropColour(bioWIn* w) {
    const QPixmap backdrop = w->arrowsCanvas()->backdrop();
    return backdrop.isNull() ? 0 : backdrop.toImage().pixel(0, 0);
}

// A pixel of the canvas's image, in canvas coordinates.
QRgb canvasPixel(bioWIn* w, int x, int y) {
    return w->bioCanvas()->image().pixel(x, y);
}

int redPixelsInStrip(bioWIn* w) {
    const QImage& image = w->bioCanvas()->image();
    int count = 0;
    for (int y = image.height() - 19; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) ++count;
    return count;
}

} // namespace

class TestChartWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void followsTheWindowEdges();
    void nothingTakesTheFocus();
    void menuShortcutsWorkHere();
    void oneWindowAtATime();
    void opensAtTheStoredFrame();
    void layoutFrameNotStoredBeforeOpen();
    void frameKeptAcrossCloseAndReopen();
    void frameOffEveryScreenComesBack();
    void hugeFrameOpensWithinTheScreen();
    void frameAcrossBothScreensIsKept();
    void paintsWhenShown();
    void redrawsAtTheNewSizeAfterResize();
    void drawGridFillsCaptionAndHiddenLabels();
    void monthSteps_data();
    void monthSteps();
    void yearStepsKeepDayAndMonth();
    void leapDayKeptByAYearStep();
    void stepBeforeTheBirthDateCountsBackwards();
    void stepWithoutBirthDateDoesNotCount();
    void stepsRunThroughYearZero();
    void stepsStopWhereDatesEnd_data();
    void stepsStopWhereDatesEnd();
    void stepsLeaveTheMainWindowAlone();
    void keys_data();
    void keys();
    void otherKeysChangeNothing_data();
    void otherKeysChangeNothing();
    void keyWClosesTheWindow();
    void hotZones_data();
    void hotZones();
    void colourButtonOpensTheColourSettings();
    void copesWithoutPictures();

private:
    bioWIn* openChart();
    void setChartDate(qint64 day, qint64 month, qint64 year);

    QTemporaryDir pictures;
    std::unique_ptr<App> app;
};

void TestChartWindow::initTestCase() {
    QVERIFY(pictures.isValid());
    const std::pair<const char*, QColor> files[] = {
        {"arrows.png", Qt::gray},   {"arrowsNext.png", Qt::red},    {"arrowsPrev.png", Qt::green},
        {"arrowsUp.png", Qt::blue}, {"arrowsDown.png", Qt::yellow}, {"colorPalette.png", Qt::cyan},
    };
    for (const auto& [file, colour] : files) {
        QImage image(48, 48, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(pictures.filePath(QString::fromLatin1(file))));
    }
}

void TestChartWindow::init() {
    Pictures::setFolder(pictures.path());
    app = std::make_unique<App>();
    app->setDefaults();
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m)
        app->monthNames[m] = QString::fromLatin1(names[m - 1]);
    app->gridColorR = 200, app->gridColorG = 100, app->gridColorB = 50;
    app->winLeft = 20, app->winTop = 60, app->winWidth = 880, app->winHeight = 560;
    app->dayOfBirth = 22, app->monthOfBirth = 3, app->yearOfBirth = 1980;
    setChartDate(15, 3, 2024);
    app->daysOfLife = 16064;
}

void TestChartWindow::cleanup() {
    if (bioWIn* w = bioWIn::openInstance()) {
        w->close();
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
}

bioWIn* TestChartWindow::openChart() {
    bioWIn* w = bioWIn::instance();
    if (!exposed(w)) return nullptr;
    QCoreApplication::processEvents();
    return w;
}

void TestChartWindow::setChartDate(qint64 day, qint64 month, qint64 year) {
    app->dayOfCalc = day;
    app->monthOfCalc = month;
    app->yearOfCalc = year;
}

void TestChartWindow::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    struct Row {
        const char* name;
        const char* className;
        QRect rect;
        bool visible;
        const char* text;
    };
    const Row rows[] = {
        {"Rectangle4", "RectangleControl", {717, 504, 50, 50}, true, nullptr},
        {"arrowsCanvas", "Canvas", {718, 505, 48, 48}, true, nullptr},
        {"CanvasNext", "Canvas", {750, 524, 16, 16}, true, nullptr},
        {"CanvasPrev", "Canvas", {718, 524, 18, 15}, true, nullptr},
        {"CanvasUp", "Canvas", {736, 504, 16, 21}, true, nullptr},
        {"CanvasDown", "Canvas", {736, 537, 16, 17}, true, nullptr},
        {"Rectangle3", "RectangleControl", {576, 504, 128, 50}, true, nullptr},
        {"coloreIntellettuale", "RectangleControl", {585, 540, 45, 8}, true, nullptr},
        {"coloreEmotivo", "RectangleControl", {585, 526, 45, 8}, true, nullptr},
        {"coloreFisico", "RectangleControl", {585, 511, 45, 8}, true, nullptr},
        {"StaticYearOfBirth1", "QLabel", {636, 510, 60, 10}, true, "Physical"},
        {"StaticYearOfBirth11", "QLabel", {636, 524, 60, 10}, true, "Emotionl"},
        {"StaticYearOfBirth111", "QLabel", {636, 538, 60, 10}, true, "Intellectual"},
        {"Rectangle2", "RectangleControl", {323, 504, 241, 50}, true, nullptr},
        {"bioGraphDate", "QLabel", {331, 516, 223, 27}, true, "calendar..."},
        {"Rectangle1", "RectangleControl", {18, 504, 293, 50}, true, nullptr},
        {"name", "QLabel", {27, 511, 275, 20}, true, "Unknown user name"},
        {"birth", "QLabel", {27, 529, 262, 20}, true, "Date of birth"},
        {"bioCanvas", "Canvas", {0, -2, 839, 500}, true, nullptr},
        {"StaticMonthOfBirth", "QLabel", {155, 541, 21, 20}, false, "00"},
        {"StaticDayOfBirth", "QLabel", {135, 541, 21, 20}, false, "00"},
        {"StaticYearOfBirth", "QLabel", {175, 541, 39, 20}, false, "0000"},
        {"StaticYearOfCalc", "QLabel", {54, 541, 39, 20}, false, "0000"},
        {"StaticMonthOfCalc", "QLabel", {34, 543, 21, 20}, false, "00"},
        {"StaticDayOfCalc", "QLabel", {10, 543, 21, 20}, false, "00"},
        {"StaticDaysInMonth", "QLabel", {102, 541, 21, 20}, false, "00"},
        {"BevelButton1", "QToolButton", {776, 504, 51, 50}, true, ""},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.className)
                                << row.rect << row.visible
                                << (row.text ? QString::fromLatin1(row.text) : QString());
}

void TestChartWindow::layout() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, rect);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    bioWIn w; // as laid out, before any stored frame is applied
    QCOMPARE(w.windowTitle(), QStringLiteral("Orvanta"));
    QCOMPARE(w.size(), QSize(839, 560));
    QCOMPARE(w.minimumSize(), QSize(780, 480));
    QCOMPARE(w.content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 27);
    QWidget* control = w.control<QWidget>(name.toLatin1().constData());
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->geometry(), rect);
    QCOMPARE(!control->isHidden(), visible);
    if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QToolButton*>(control)) QCOMPARE(button->text(), text);
}

void TestChartWindow::followsTheWindowEdges() {
    bioWIn* w = openChart();
    QVERIFY(w);
    w->resize(980, 660); // 100 wider and higher than the stored 880 x 560
    SETTLED_COMPARE(w->bioCanvas()->size(), QSize(980, 600));
    QCOMPARE(w->control<QWidget>("Rectangle3")->geometry(), QRect(576 + 141, 604, 128, 50));
    QCOMPARE(w->control<QWidget>("CanvasNext")->geometry(), QRect(750 + 141, 624, 16, 16));
    QCOMPARE(w->BevelButton1()->geometry(), QRect(776 + 141, 604, 51, 50));
    QCOMPARE(w->bioGraphDate()->geometry(), QRect(331, 616, 223 + 141, 27));
    QCOMPARE(w->name()->geometry(), QRect(27, 611, 275, 20));
    QCOMPARE(w->StaticDayOfCalc()->geometry(), QRect(10, 643, 21, 20));
}

void TestChartWindow::nothingTakesTheFocus() {
    bioWIn w;
    for (QWidget* control : w.content()->findChildren<QWidget*>())
        QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));
}

void TestChartWindow::menuShortcutsWorkHere() {
    bioWIn w;
    QAction* colours = Menu::instance()->item(QStringLiteral("colors"));
    QVERIFY(colours);
    QVERIFY(w.actions().contains(colours));
}

void TestChartWindow::oneWindowAtATime() {
    bioWIn* first = openChart();
    QVERIFY(first);
    QCOMPARE(bioWIn::instance(), first);
    QPointer<bioWIn> closed = first;
    first->close();
    QCOMPARE(bioWIn::openInstance(), nullptr);
    bioWIn* second = openChart();
    QVERIFY(second);
    QVERIFY(second != closed.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());
}

void TestChartWindow::opensAtTheStoredFrame() {
    app->winLeft = 30, app->winTop = 40, app->winWidth = 900, app->winHeight = 600;
    bioWIn* w = openChart();
    QVERIFY(w);
    QCOMPARE(w->geometry(), QRect(30, 40, 900, 600));
    // The layout's own 839 x 560 was never stored.
    QCOMPARE(QList<qint64>({app->winLeft, app->winTop, app->winWidth, app->winHeight}),
             QList<qint64>({30, 40, 900, 600}));
    QCOMPARE(w->bioCanvas()->size(), QSize(900, 540));
}

void TestChartWindow::layoutFrameNotStoredBeforeOpen() {
    bioWIn w; // shown without Open: what Qt reports of the layout's frame must not reach App
    w.show();
    QVERIFY(exposed(&w));
    QCOMPARE(QList<qint64>({app->winLeft, app->winTop, app->winWidth, app->winHeight}),
             QList<qint64>({20, 60, 880, 560}));
}

void TestChartWindow::frameKeptAcrossCloseAndReopen() {
    bioWIn* w = openChart();
    QVERIFY(w);
    w->setGeometry(50, 70, 880, 560); // a move stores the unchanged size as well
    SETTLED_COMPARE(app->winLeft, 50);
    QCOMPARE(app->winTop, 70);
    QCOMPARE(app->winWidth, 880);
    QCOMPARE(app->winHeight, 560);
    w->resize(800, 500);
    SETTLED_COMPARE(app->winWidth, 800);
    QCOMPARE(app->winHeight, 500);
    QCOMPARE(app->winLeft, 50);
    w->close();
    w = openChart();
    QVERIFY(w);
    QCOMPARE(w->geometry(), QRect(50, 70, 800, 500));
}

void TestChartWindow::frameOffEveryScreenComesBack() {
    QWidget other; // as the main window is, so that what the window manager puts around one is known
    other.show();
    QVERIFY(exposed(&other));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    app->winLeft = screen.right() + 5000;
    app->winTop = screen.bottom() + 3000;
    app->winWidth = 790, app->winHeight = 490;
    bioWIn* w = openChart();
    QVERIFY(w);
    QCOMPARE(w->size(), QSize(790, 490));
    QVERIFY(screen.contains(w->frameGeometry()));
    QCOMPARE(app->winWidth, 790);

    // A frame partly off the screen moves just far enough to be whole on it.
    w->close();
    app->winLeft = screen.right() - 100, app->winTop = 10;
    w = openChart();
    QVERIFY(w);
    QCOMPARE(w->size(), QSize(790, 490));
    QCOMPARE(w->frameGeometry().right(), screen.right());
    QCOMPARE(w->geometry().top(), 10);
}

// A frame kept from a larger monitor, or edited by hand, opens whole on this screen: its title bar on it,
// and no window or chart image larger than the screen.
void TestChartWindow::hugeFrameOpensWithinTheScreen() {
    QWidget other; // a window already on the screen tells what the window manager puts around one
    other.show();
    QVERIFY(exposed(&other));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    app->winWidth = 2000000, app->winHeight = 2000000;
    bioWIn* w = openChart();
    QVERIFY(w);
    QCOMPARE(w->frameGeometry(), screen);
    SETTLED_COMPARE(w->bioCanvas()->image().size(), w->bioCanvas()->size());
    // Kept so for the next run.
    QCOMPARE(QList<qint64>({app->winLeft, app->winTop, app->winWidth, app->winHeight}),
             QList<qint64>({w->geometry().left(), w->geometry().top(), w->width(), w->height()}));
}

// This unit runs on two screens (offscreen_chart_window.json): the primary one and, right of it, a shorter
// one level with its bottom. A window placed across both, and whole on them, opens where it was.
void TestChartWindow::frameAcrossBothScreensIsKept() {
    QWidget other; // a window already on the screen tells what the window manager puts around one
    other.show();
    QVERIFY(exposed(&other));
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect side =
        (screens[0] == QGuiApplication::primaryScreen() ? screens[1] : screens[0])->availableGeometry();
    QCOMPARE(side.left(), primary.right() + 1);
    QVERIFY(side.top() > primary.top() + 100);
    QCOMPARE(side.bottom(), primary.bottom());
    const QRect across(primary.right() - 400, side.top() + 100, 880, 560);
    app->winLeft = across.left(), app->winTop = across.top();
    app->winWidth = across.width(), app->winHeight = across.height();
    bioWIn* w = openChart();
    QVERIFY(w);
    QCOMPARE(w->geometry(), across);
    QCOMPARE(QList<qint64>({app->winLeft, app->winTop, app->winWidth, app->winHeight}),
             QList<qint64>({across.left(), across.top(), across.width(), across.height()}));

    // Its title bar in the gap above the shorter screen, it is not whole: it moves onto the screen that
    // shows most of it.
    w->close();
    app->winLeft = primary.right() - 600, app->winTop = side.top() - 10;
    w = openChart();
    QVERIFY(w);
    QCOMPARE(w->size(), across.size());
    QCOMPARE(w->frameGeometry().right(), primary.right());
    QCOMPARE(w->geometry().top(), side.top() - 10);
}

void TestChartWindow::paintsWhenShown() {
    // No resize after the layout: the canvas must still be drawn when it first shows.
    app->winWidth = 839, app->winHeight = 560;
    bioWIn* w = openChart();
    QVERIFY(w);
    SETTLED_COMPARE(w->bioCanvas()->image().size(), QSize(839, 500));
    QCOMPARE(canvasPixel(w, 100, 500 - 19), qRgb(0, 0, 0));
    QCOMPARE(canvasPixel(w, 10, 100), gridColour);
    QCOMPARE(w->bioGraphDate()->text(), QStringLiteral("March 2024"));
}

void TestChartWindow::redrawsAtTheNewSizeAfterResize() {
    bioWIn* w = openChart();
    QVERIFY(w);
    w->resize(780, 480);
    SETTLED_COMPARE(w->bioCanvas()->image().size(), QSize(780, 420));
    QCOMPARE(canvasPixel(w, 700, 401), qRgb(0, 0, 0));
    QCOMPARE(canvasPixel(w, 700, 418), qRgb(0, 0, 0));
    QCOMPARE(canvasPixel(w, 760, 100), gridColour); // the 31st line at 780 wide
}

void TestChartWindow::drawGridFillsCaptionAndHiddenLabels() {
    bioWIn* w = openChart();
    QVERIFY(w);
    setChartDate(7, 2, 2023);
    w->drawGrid();
    w->drawBio();
    QCOMPARE(w->bioGraphDate()->text(), QStringLiteral("February 2023"));
    QCOMPARE(w->StaticDayOfCalc()->text(), QStringLiteral("7"));
    QCOMPARE(w->StaticMonthOfCalc()->text(), QStringLiteral("2"));
    QCOMPARE(w->StaticYearOfCalc()->text(), QStringLiteral("2023"));
    QCOMPARE(w->StaticDaysInMonth()->text(), QStringLiteral("28"));
    QCOMPARE(w->howManyDays(), 28);
    QCOMPARE(app->maxDaysInMonth, 28);
}

void TestChartWindow::monthSteps_data() {
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QList<qint64>>("from"); // day, month, year
    QTest::addColumn<QList<qint64>>("to");
    QTest::newRow("December to January") << true << QList<qint64>{15, 12, 2023} << QList<qint64>{1, 1, 2024};
    QTest::newRow("January to December") << false << QList<qint64>{15, 1, 2024} << QList<qint64>{1, 12, 2023};
    QTest::newRow("31 March forward") << true << QList<qint64>{31, 3, 2024} << QList<qint64>{1, 4, 2024};
    QTest::newRow("31 March back") << false << QList<qint64>{31, 3, 2024} << QList<qint64>{1, 2, 2024};
    QTest::newRow("month 0 forward") << true << QList<qint64>{1, 0, 2024} << QList<qint64>{1, 1, 2024};
    QTest::newRow("month 13 back") << false << QList<qint64>{1, 13, 2024} << QList<qint64>{1, 12, 2024};
}

void TestChartWindow::monthSteps() {
    QFETCH(bool, forward);
    QFETCH(QList<qint64>, from);
    QFETCH(QList<qint64>, to);
    bioWIn* w = openChart();
    QVERIFY(w);
    setChartDate(from[0], from[1], from[2]);
    forward ? w->nextMonth() : w->prevMonth();
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}), to);
    QCOMPARE(app->daysOfLife, QDate(1980, 3, 22).daysTo(QDate(to[2], to[1], to[0])));
    QCOMPARE(w->bioGraphDate()->text(), chart::caption(*app));
    QCOMPARE(w->StaticDaysInMonth()->text(), QString::number(app->maxDaysInMonth));
}

void TestChartWindow::yearStepsKeepDayAndMonth() {
    bioWIn* w = openChart();
    QVERIFY(w);
    setChartDate(10, 5, 2020);
    w->nextYear();
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}),
             QList<qint64>({10, 5, 2021}));
    QCOMPARE(app->daysOfLife, QDate(1980, 3, 22).daysTo(QDate(2021, 5, 10)));
    w->prevYear();
    w->prevYear();
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}),
             QList<qint64>({10, 5, 2019}));
    QCOMPARE(w->bioGraphDate()->text(), QStringLiteral("May 2019"));
}

void TestChartWindow::leapDayKeptByAYearStep() {
    bioWIn* w = openChart();
    QVERIFY(w);
    setChartDate(29, 2, 2024);
    w->drawGrid();
    QVERIFY(redPixelsInStrip(w) > 0);
    w->nextYear();
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}),
             QList<qint64>({29, 2, 2025}));
    QCOMPARE(app->maxDaysInMonth, 28);
    QCOMPARE(redPixelsInStrip(w), 0);
    // The age runs on past the month's end, so the curves' first day is 1 February.
    QCOMPARE(app->daysOfLife - (app->dayOfCalc - 1), QDate(1980, 3, 22).daysTo(QDate(2025, 2, 1)));
    for (int i = 0; i < 3; ++i)
        w->nextYear();
    QCOMPARE(app->daysOfLife, QDate(1980, 3, 22).daysTo(QDate(2028, 2, 29)));
    QVERIFY(redPixelsInStrip(w) > 0);
}

void TestChartWindow::stepBeforeTheBirthDateCountsBackwards() {
    bioWIn* w = openChart();
    QVERIFY(w);
    setChartDate(10, 3, 1980);
    w->prevMonth(); // 1 February 1980, 50 days before the birth
    QCOMPARE(app->daysOfLife, -50);
    w->nextMonth(); // 1 March 1980: the curves start on the 22nd
    QCOMPARE(app->daysOfLife, -21);
    QCOMPARE(w->bioGraphDate()->text(), QStringLiteral("March 1980"));
    // Nothing of the curves left of the birth day: background only on day 10's column at mid-height.
    const int x = chart::curveX(10, w->bioCanvas()->width(), 31);
    const QImage& image = w->bioCanvas()->image();
    for (int y = 0; y < image.height() - 20; ++y) {
        const QRgb p = image.pixel(x, y);
        QVERIFY2(p == qRgb(0, 0, 0) || p == gridColour, qPrintable(QStringLiteral("row %1").arg(y)));
    }
}

void TestChartWindow::stepWithoutBirthDateDoesNotCount() {
    app->dayOfBirth = 0, app->monthOfBirth = 0, app->yearOfBirth = 0;
    app->daysOfLife = 0;
    bioWIn* w = openChart();
    QVERIFY(w);
    w->nextMonth();
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}), QList<qint64>({1, 4, 2024}));
    QCOMPARE(app->daysOfLife, 0);
    QCOMPARE(w->bioGraphDate()->text(), QStringLiteral("April 2024"));
}

void TestChartWindow::stepsRunThroughYearZero() {
    app->dayOfBirth = 10, app->monthOfBirth = 3, app->yearOfBirth = 1;
    setChartDate(10, 3, 1);
    bioWIn* w = openChart();
    QVERIFY(w);
    w->prevYear();
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}), QList<qint64>({10, 3, 0}));
    QCOMPARE(app->daysOfLife, -365);
    QCOMPARE(w->bioGraphDate()->text(), QStringLiteral("March 0"));
    QCOMPARE(curvePixels(w->bioCanvas()->image(), *app), 0); // a year before the birth shows no curve
    w->prevYear();                                           // year 0 had a 29 February
    QCOMPARE(app->daysOfLife, -731);
    QCOMPARE(curvePixels(w->bioCanvas()->image(), *app), 0);
    w->nextYear();
    w->nextYear();
    QCOMPARE(app->daysOfLife, 0);
    QVERIFY(curvePixels(w->bioCanvas()->image(), *app) > 0); // the curves start on the day of birth
}

void TestChartWindow::stepsStopWhereDatesEnd_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<qint64>>("at"); // day, month, year
    const qint64 last = std::numeric_limits<int>::max();
    const qint64 first = qint64(std::numeric_limits<int>::min()) + 1;
    QTest::newRow("next year") << int(Qt::Key_Up) << QList<qint64>{15, 3, last};
    QTest::newRow("next month") << int(Qt::Key_Right) << QList<qint64>{15, 12, last};
    QTest::newRow("previous year") << int(Qt::Key_Down) << QList<qint64>{15, 3, first};
    QTest::newRow("previous month") << int(Qt::Key_Left) << QList<qint64>{15, 1, first};
}

void TestChartWindow::stepsStopWhereDatesEnd() {
    QFETCH(int, key);
    QFETCH(QList<qint64>, at);
    bioWIn* w = openChart();
    QVERIFY(w);
    setChartDate(at[0], at[1], at[2]);
    w->drawGrid();
    w->drawBio();
    const qint64 age = app->daysOfLife;
    QTest::keyClick(w, Qt::Key(key));
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}), at);
    QCOMPARE(app->daysOfLife, age);
}

void TestChartWindow::stepsLeaveTheMainWindowAlone() {
    QCOMPARE(dataWIn::openInstance(), nullptr);
    bioWIn* w = openChart();
    QVERIFY(w);
    w->nextMonth();
    w->prevYear();
    QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(dataWIn::openInstance(), nullptr);
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}), QList<qint64>({1, 5, 2023}));
}

void TestChartWindow::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<qint64>>("to");
    QTest::newRow("right") << int(Qt::Key_Right) << QList<qint64>{1, 4, 2024};
    QTest::newRow("left") << int(Qt::Key_Left) << QList<qint64>{1, 2, 2024};
    QTest::newRow("up") << int(Qt::Key_Up) << QList<qint64>{15, 3, 2025};
    QTest::newRow("down") << int(Qt::Key_Down) << QList<qint64>{15, 3, 2023};
}

void TestChartWindow::keys() {
    QFETCH(int, key);
    QFETCH(QList<qint64>, to);
    bioWIn* w = openChart();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key(key));
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}), to);
    QCOMPARE(backdropColour(w), QColor(Qt::gray).rgb()); // keys leave the arrows picture alone
    QCOMPARE(w->bioGraphDate()->text(), chart::caption(*app));
}

void TestChartWindow::otherKeysChangeNothing_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("digit") << int(Qt::Key_5);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void TestChartWindow::otherKeysChangeNothing() {
    QFETCH(int, key);
    bioWIn* w = openChart();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key(key));
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}),
             QList<qint64>({15, 3, 2024}));
    QCOMPARE(bioWIn::openInstance(), w);
    QVERIFY(!w->Event_KeyDown(QStringLiteral("5")));
}

void TestChartWindow::keyWClosesTheWindow() {
    bioWIn* w = openChart();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key_W);
    QCOMPARE(bioWIn::openInstance(), nullptr);
    QVERIFY(!w->isVisible());
}

void TestChartWindow::hotZones_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QRgb>("marked");
    QTest::addColumn<QList<qint64>>("to");
    QTest::addColumn<int>("button"); // any button steps
    QTest::newRow("next") << "CanvasNext" << QColor(Qt::red).rgb() << QList<qint64>{1, 4, 2024}
                          << int(Qt::LeftButton);
    QTest::newRow("prev") << "CanvasPrev" << QColor(Qt::green).rgb() << QList<qint64>{1, 2, 2024}
                          << int(Qt::RightButton);
    QTest::newRow("up") << "CanvasUp" << QColor(Qt::blue).rgb() << QList<qint64>{15, 3, 2025}
                        << int(Qt::MiddleButton);
    QTest::newRow("down") << "CanvasDown" << QColor(Qt::yellow).rgb() << QList<qint64>{15, 3, 2023}
                          << int(Qt::LeftButton);
    QTest::newRow("next, right button")
        << "CanvasNext" << QColor(Qt::red).rgb() << QList<qint64>{1, 4, 2024} << int(Qt::RightButton);
}

void TestChartWindow::hotZones() {
    QFETCH(QString, zone);
    QFETCH(QRgb, marked);
    QFETCH(QList<qint64>, to);
    QFETCH(int, button);
    bioWIn* w = openChart();
    QVERIFY(w);
    Canvas* hot = w->control<Canvas>(zone.toLatin1().constData());
    QVERIFY(hot);
    const QRgb plain = QColor(Qt::gray).rgb();
    QCOMPARE(backdropColour(w), plain);

    QTest::mouseMove(w, QPoint(400, 200));
    QTest::mouseMove(w, hot->geometry().center()); // enter the zone
    SETTLED_COMPARE(backdropColour(w), marked);
    QTest::mousePress(hot, Qt::MouseButton(button), {}, QPoint(4, 4));
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}),
             to); // one step, on the press
    QTest::mouseRelease(hot, Qt::MouseButton(button), {}, QPoint(4, 4));
    QCOMPARE(backdropColour(w), plain);
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}), to);

    QTest::mouseMove(w, QPoint(400, 200)); // out, in again, and out
    QTest::mouseMove(w, hot->geometry().center());
    SETTLED_COMPARE(backdropColour(w), marked);
    QTest::mouseMove(w, QPoint(400, 200));
    SETTLED_COMPARE(backdropColour(w), plain);
}

void TestChartWindow::colourButtonOpensTheColourSettings() {
    bioWIn* w = openChart();
    QVERIFY(w);
    QVERIFY(!w->BevelButton1()->icon().isNull());
    QTest::mouseClick(w->BevelButton1(), Qt::LeftButton);
    QCOMPARE(bioWIn::openInstance(), w);
    colorsWin* colours = colorsWin::openInstance();
    QVERIFY(colours);
    QVERIFY(colours->isVisible());
    QCOMPARE(colours->parentWidget(), w);
    QCOMPARE(QList<qint64>({app->dayOfCalc, app->monthOfCalc, app->yearOfCalc}),
             QList<qint64>({15, 3, 2024}));
}

void TestChartWindow::copesWithoutPictures() {
    QTemporaryDir empty;
    Pictures::setFolder(empty.path());
    bioWIn* w = openChart();
    QVERIFY(w);
    QVERIFY(w->arrowsCanvas()->backdrop().isNull());
    Canvas* next = w->control<Canvas>("CanvasNext");
    QTest::mouseMove(w, QPoint(400, 200));
    QTest::mouseMove(w, next->geometry().center());
    QTest::mousePress(next, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(next, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(app->monthOfCalc, 4);
    QVERIFY(w->arrowsCanvas()->backdrop().isNull());
    QTest::mouseMove(w, QPoint(400, 200));
}

QTEST_MAIN(TestChartWindow)
#include "tst_chart_window.moc"
