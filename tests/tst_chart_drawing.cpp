// The chart's grid and curves, drawn into an image (pixel checks) or onto a surface that records its calls.
#include "app/app.h"
#include "chart/chart_drawing.h"
#include "recording_graphics.h"
#include "toolkit/graphics.h"

#include <QImage>
#include <QSet>
#include <QtTest>

namespace {

const QRgb background = qRgb(10, 20, 30);
const QRgb gridColour = qRgb(200, 100, 50);
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);

void setUpApp(App& app) {
    app.setDefaults();
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m)
        app.monthNames[m] = QString::fromLatin1(names[m - 1]);
    app.bkgndColorR = 10, app.bkgndColorG = 20, app.bkgndColorB = 30;
    app.gridColorR = 200, app.gridColorG = 100, app.gridColorB = 50;
    app.gridThickness = 1;
    app.fisicoThickness = 1, app.emotivoThickness = 2, app.intellThickness = 3;
    app.dayOfCalc = 0; // no chart day unless a test picks one
    app.monthOfCalc = 3;
    app.yearOfCalc = 2024;
}

QImage grid(App& app, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    PainterGraphics g(&image);
    chart::drawGrid(g, w, h, app);
    return image;
}

QList<int> columnsOf(const QImage& image, int y, QRgb colour) {
    QList<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour) xs.append(x);
    return xs;
}

} // namespace

class TestChartDrawing : public QObject {
    Q_OBJECT
private slots:
    void init() { setUpApp(app); }

    void dayStepAndAxes_data();
    void dayStepAndAxes();
    void howManyDays_data();
    void howManyDays();
    void dayLines_data();
    void dayLines();
    void stripAndBorder_data();
    void stripAndBorder();
    void zeroLine_data();
    void zeroLine();
    void chartDayPickedOut();
    void numbersSitLeftOfTheirLines();
    void noChartDayBeyondTheMonth();
    void penAndColoursClamped();
    void zeroGridPenDrawsOnlyTheChartDay();
    void storesMonthLength();
    void caption_data();
    void caption();
    void curveSegments_data();
    void curveSegments();
    void curveSetsPenEvenWithoutSegments_data();
    void curveSetsPenEvenWithoutSegments();
    void halfCycleRoundsAwayFromZero();
    void curvesDrawnInOrderWithTheirPens();
    void curvePixelsLandOnTheImage();

private:
    App app;
};

void TestChartDrawing::dayStepAndAxes_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("amplitude");
    QTest::addColumn<int>("zero");
    QTest::newRow("839x500") << 839 << 500 << 27 << 237 << 240;
    QTest::newRow("880x500") << 880 << 500 << 28 << 237 << 240;
    QTest::newRow("780x420") << 780 << 420 << 25 << 197 << 200;
    QTest::newRow("961x501") << 961 << 501 << 31 << 237 << 240;
    QTest::newRow("1920x1080") << 1920 << 1080 << 60 << 527 << 530;
}

void TestChartDrawing::dayStepAndAxes() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, step);
    QFETCH(int, amplitude);
    QFETCH(int, zero);
    QCOMPARE(chart::dayStep(width), step);
    QCOMPARE(chart::curveAmplitude(height), amplitude);
    QCOMPARE(chart::zeroLineY(height), zero);
}

void TestChartDrawing::howManyDays_data() {
    QTest::addColumn<qint64>("month");
    QTest::addColumn<qint64>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("January") << qint64(1) << qint64(2023) << 31;
    QTest::newRow("April") << qint64(4) << qint64(2023) << 30;
    QTest::newRow("September") << qint64(9) << qint64(2023) << 30;
    QTest::newRow("December") << qint64(12) << qint64(2023) << 31;
    QTest::newRow("February 2024") << qint64(2) << qint64(2024) << 29;
    QTest::newRow("February 2023") << qint64(2) << qint64(2023) << 28;
    QTest::newRow("February 2000") << qint64(2) << qint64(2000) << 29;
    QTest::newRow("February 1900") << qint64(2) << qint64(1900) << 28;
    QTest::newRow("February 2100") << qint64(2) << qint64(2100) << 28;
    QTest::newRow("month 0 of a leap year") << qint64(0) << qint64(2024) << 29;
    QTest::newRow("month 13") << qint64(13) << qint64(2023) << 28;
    QTest::newRow("month -1") << qint64(-1) << qint64(2020) << 29;
}

void TestChartDrawing::howManyDays() {
    QFETCH(qint64, month);
    QFETCH(qint64, year);
    QFETCH(int, days);
    QCOMPARE(chart::howManyDays(month, year), days);
}

void TestChartDrawing::dayLines_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("month");
    QTest::addColumn<int>("lastLine");
    QTest::newRow("31 days at 839") << 839 << qint64(3) << 820;
    QTest::newRow("31 days at 880") << 880 << qint64(3) << 850;
    QTest::newRow("31 days at 780") << 780 << qint64(3) << 760;
    QTest::newRow("28 days at 839") << 839 << qint64(2) << 739;
    QTest::newRow("30 days at 880") << 880 << qint64(4) << 822;
}

void TestChartDrawing::dayLines() {
    QFETCH(int, width);
    QFETCH(qint64, month);
    QFETCH(int, lastLine);
    app.monthOfCalc = month;
    app.yearOfCalc = 2023;
    const QImage image = grid(app, width, 500);
    const int step = chart::dayStep(width);
    QList<int> expected;
    for (int x = 10; x <= lastLine; x += step)
        expected.append(x);
    QCOMPARE(expected.last(), lastLine);
    // One pixel wide, from the top row down to the strip's top row; background everywhere else.
    for (int y : {0, 100, 239, 242, 480})
        QCOMPARE(columnsOf(image, y, gridColour), expected);
    for (int y : {0, 100, 479})
        QCOMPARE(columnsOf(image, y, background).size(), width - expected.size());
    QCOMPARE(columnsOf(image, 481, gridColour), QList<int>());
}

void TestChartDrawing::stripAndBorder_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("839x500") << 839 << 500;
    QTest::newRow("780x420") << 780 << 420;
    QTest::newRow("1920x1080") << 1920 << 1080;
}

void TestChartDrawing::stripAndBorder() {
    QFETCH(int, width);
    QFETCH(int, height);
    const QImage image = grid(app, width, height);
    // Full-width black rows at H - 19 and H - 2; the last row and the strip's right end white.
    QCOMPARE(columnsOf(image, height - 19, black).size(), width);
    QCOMPARE(columnsOf(image, height - 2, black).size(), width);
    QCOMPARE(columnsOf(image, height - 1, white).size(), width);
    for (int y = height - 20; y < height; ++y) {
        if (y == height - 19 || y == height - 2) continue;
        QCOMPARE(image.pixel(width - 1, y), white);
    }
    QCOMPARE(image.pixel(width - 1, height - 21), background);
}

void TestChartDrawing::zeroLine_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("y0");
    QTest::newRow("500") << 500 << 240;
    QTest::newRow("501") << 501 << 240;
    QTest::newRow("420") << 420 << 200;
}

void TestChartDrawing::zeroLine() {
    QFETCH(int, height);
    QFETCH(int, y0);
    const QImage image = grid(app, 880, height);
    // Two rows high, across the full width.
    QCOMPARE(columnsOf(image, y0, gridColour).size(), 880);
    QCOMPARE(columnsOf(image, y0 + 1, gridColour).size(), 880);
    QCOMPARE(image.pixel(20, y0 - 1), background);
    QCOMPARE(image.pixel(20, y0 + 2), background);
}

void TestChartDrawing::chartDayPickedOut() {
    app.dayOfCalc = 15;
    RecordingGraphics g(839, 500);
    chart::drawGrid(g, 839, 500, app);
    const QList<Call> lines = g.of(Call::Line);
    // Three border lines, 31 day lines, the zero line.
    QCOMPARE(lines.size(), 3 + 31 + 1);
    const Call& day15 = lines[3 + 14];
    QCOMPARE(QList<int>({day15.x1, day15.y1, day15.x2, day15.y2}), QList<int>({388, 0, 388, 480}));
    QCOMPARE(day15.penWidth, 3);
    QCOMPARE(day15.penHeight, 3);
    QCOMPARE(day15.color, QColor(gridColour));
    const Call& day16 = lines[3 + 15];
    QCOMPARE(day16.penWidth, 1);
    QCOMPARE(day16.penHeight, 1);

    const Call* number15 = g.text(QStringLiteral("15"));
    QVERIFY(number15);
    QCOMPARE(number15->color, QColor(255, 0, 0));
    QVERIFY(number15->bold);
    QCOMPARE(QList<int>({number15->x1, number15->y1}), QList<int>({380, 496}));
    const Call* number16 = g.text(QStringLiteral("16"));
    QCOMPARE(number16->color, QColor(0, 0, 0));
    QVERIFY(!number16->bold);

    // On the image: the three-pixel line, and red only in the chart day's number.
    const QImage image = grid(app, 839, 500);
    QCOMPARE(columnsOf(image, 100, gridColour).mid(14, 3), QList<int>({388, 389, 390}));
    const QRgb red = qRgb(255, 0, 0);
    int redPixels = 0;
    for (int y = 481; y < 500; ++y)
        for (int x = 0; x < 839; ++x)
            if (image.pixel(x, y) == red) {
                ++redPixels;
                QVERIFY2(x >= 378 && x < 400, qPrintable(QStringLiteral("red at x %1").arg(x)));
            }
    QVERIFY(redPixels > 10);
}

void TestChartDrawing::numbersSitLeftOfTheirLines() {
    RecordingGraphics g(839, 500);
    chart::drawGrid(g, 839, 500, app);
    QCOMPARE(g.text(QStringLiteral("1"))->x1, 6);
    QCOMPARE(g.text(QStringLiteral("9"))->x1, 10 + 8 * 27 - 4);
    QCOMPARE(g.text(QStringLiteral("10"))->x1, 10 + 9 * 27 - 8);
    QCOMPARE(g.text(QStringLiteral("31"))->x1, 812);
    QCOMPARE(g.of(Call::Text).size(), 31);
}

void TestChartDrawing::noChartDayBeyondTheMonth() {
    // A 29 February kept by a year step, in a year without one.
    app.dayOfCalc = 29;
    app.monthOfCalc = 2;
    app.yearOfCalc = 2025;
    RecordingGraphics g(880, 500);
    chart::drawGrid(g, 880, 500, app);
    QCOMPARE(g.of(Call::Text).size(), 28);
    for (const Call& c : g.of(Call::Text))
        QVERIFY(!c.bold && c.color == QColor(0, 0, 0));
    for (const Call& c : g.of(Call::Line).mid(3, 28))
        QCOMPARE(c.penWidth, 1);
}

void TestChartDrawing::penAndColoursClamped() {
    app.bkgndColorR = -5, app.bkgndColorG = 300, app.bkgndColorB = 128;
    app.gridThickness = 50;
    app.dayOfCalc = 2;
    app.fisicoThickness = -3;
    app.intellThickness = 1000;
    app.daysOfLife = 100;
    const QImage image = grid(app, 880, 500);
    QCOMPARE(image.pixel(25, 100), qRgb(0, 255, 128));

    RecordingGraphics g(880, 500);
    chart::drawGrid(g, 880, 500, app);
    chart::drawBio(g, 880, 500, app);
    const QList<Call> lines = g.of(Call::Line);
    QCOMPARE(lines[3].penWidth, 10);     // day 1
    QCOMPARE(lines[3 + 1].penWidth, 12); // the chart day
    const QList<Call> curves = lines.mid(3 + 31 + 1);
    QCOMPARE(curves.size(), 3 * 30);
    QCOMPARE(curves.first().penWidth, 0); // a negative pen draws nothing
    QCOMPARE(curves.last().penWidth, 16);
    QCOMPARE(curves.last().penHeight, 16);
}

void TestChartDrawing::zeroGridPenDrawsOnlyTheChartDay() {
    app.gridThickness = 0;
    app.dayOfCalc = 2;
    const QImage image = grid(app, 880, 500);
    QCOMPARE(columnsOf(image, 100, gridColour), QList<int>({38, 39}));
}

void TestChartDrawing::storesMonthLength() {
    app.maxDaysInMonth = 0;
    app.monthOfCalc = 4;
    grid(app, 880, 500);
    QCOMPARE(app.maxDaysInMonth, 30);
}

void TestChartDrawing::caption_data() {
    QTest::addColumn<qint64>("month");
    QTest::addColumn<qint64>("year");
    QTest::addColumn<QString>("text");
    QTest::newRow("March 2024") << qint64(3) << qint64(2024) << "March 2024";
    QTest::newRow("December 1999") << qint64(12) << qint64(1999) << "December 1999";
    QTest::newRow("month 0") << qint64(0) << qint64(0) << " 0";
    QTest::newRow("month 13") << qint64(13) << qint64(2024) << " 2024";
    QTest::newRow("negative year") << qint64(1) << qint64(-5) << "January -5";
}

void TestChartDrawing::caption() {
    QFETCH(qint64, month);
    QFETCH(qint64, year);
    QFETCH(QString, text);
    app.monthOfCalc = month;
    app.yearOfCalc = year;
    QCOMPARE(chart::caption(app), text);
}

using Segment = QList<int>;
using Segments = QMap<int, Segment>; // by segment index

void TestChartDrawing::curveSegments_data() {
    QTest::addColumn<qint64>("age");
    QTest::addColumn<qint64>("chartDay");
    QTest::addColumn<int>("count");
    QTest::addColumn<Segments>("segments");
    QTest::newRow("1000 days old on the 1st") << qint64(1000) << qint64(1) << 30
                                              << Segments{{0, {9, 205, 37, 259}},
                                                          {1, {37, 259, 65, 321}},
                                                          {11, {317, 291, 345, 237}},
                                                          {12, {345, 237, 373, 183}}};
    QTest::newRow("born on the 6th") << qint64(4) << qint64(10) << 25
                                     << Segments{{0, {149, 237, 177, 183}}, {24, {821, 183, 849, 124}}};
    QTest::newRow("born on the 1st") << qint64(0) << qint64(1) << 30 << Segments{{0, {9, 237, 37, 183}}};
    QTest::newRow("born on the last day") << qint64(0) << qint64(31) << 0 << Segments{};
    QTest::newRow("born next month") << qint64(-40) << qint64(1) << 0 << Segments{};
}

void TestChartDrawing::curveSegments() {
    QFETCH(qint64, age);
    QFETCH(qint64, chartDay);
    QFETCH(int, count);
    QFETCH(Segments, segments);
    app.daysOfLife = age;
    app.dayOfCalc = chartDay;
    app.maxDaysInMonth = 31;
    RecordingGraphics g(880, 500);
    chart::drawB(g, 880, 500, app, 23);
    const QList<Call> lines = g.of(Call::Line);
    QCOMPARE(lines.size(), count);
    for (auto it = segments.cbegin(); it != segments.cend(); ++it) {
        const Call& c = lines[it.key()];
        QCOMPARE(Segment({c.x1, c.y1, c.x2, c.y2}), it.value());
    }
    // Segments join: each starts where the one before ended.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QCOMPARE(lines[i].x1, lines[i - 1].x2);
        QCOMPARE(lines[i].y1, lines[i - 1].y2);
    }
}

void TestChartDrawing::curveSetsPenEvenWithoutSegments_data() {
    QTest::addColumn<qint64>("days");
    QTest::newRow("0 days") << qint64(0);
    QTest::newRow("1 day") << qint64(1);
}

void TestChartDrawing::curveSetsPenEvenWithoutSegments() {
    QFETCH(qint64, days);
    app.maxDaysInMonth = days;
    app.daysOfLife = 500;
    RecordingGraphics g(880, 500);
    chart::drawB(g, 880, 500, app, 28);
    QVERIFY(g.calls.isEmpty());
    QCOMPARE(g.PenWidth, 2);
    QCOMPARE(g.PenHeight, 2);
    QCOMPARE(g.ForeColor, RGB(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB));
}

void TestChartDrawing::halfCycleRoundsAwayFromZero() {
    // Age 14 is half an emotional cycle: the sample lies a hair below the axis and is pulled 10 further down.
    app.daysOfLife = 13;
    app.dayOfCalc = 1;
    app.maxDaysInMonth = 31;
    RecordingGraphics g(880, 500);
    chart::drawB(g, 880, 500, app, 28);
    QCOMPARE(g.of(Call::Line).first().y2, 247);
}

void TestChartDrawing::curvesDrawnInOrderWithTheirPens() {
    app.daysOfLife = 1000;
    app.dayOfCalc = 1;
    app.maxDaysInMonth = 31;
    RecordingGraphics g(880, 500);
    chart::drawBio(g, 880, 500, app);
    const QList<Call> lines = g.of(Call::Line);
    QCOMPARE(lines.size(), 90);
    QCOMPARE(lines[0].color, RGB(app.fisicoColorR, app.fisicoColorG, app.fisicoColorB));
    QCOMPARE(lines[0].penWidth, 1);
    QCOMPARE(lines[30].color, RGB(app.emotivoColorR, app.emotivoColorG, app.emotivoColorB));
    QCOMPARE(lines[30].penHeight, 2);
    QCOMPARE(lines[60].color, RGB(app.intellColorR, app.intellColorG, app.intellColorB));
    QCOMPARE(lines[60].penWidth, 3);
    // An unknown period draws with the intellectual pen, over its own cycle length.
    RecordingGraphics other(880, 500);
    chart::drawB(other, 880, 500, app, 40);
    QCOMPARE(other.of(Call::Line).first().penWidth, 3);
    QVERIFY(other.of(Call::Line).first().y2 != lines[60].y2);
}

void TestChartDrawing::curvePixelsLandOnTheImage() {
    app.daysOfLife = 1000;
    app.dayOfCalc = 1;
    app.fisicoColorR = 255, app.fisicoColorG = 0, app.fisicoColorB = 0;
    QImage image = grid(app, 880, 500);
    PainterGraphics g(&image);
    chart::drawB(g, 880, 500, app, 23);
    // The first segment's ends: (9, 205) and (37, 259), one pixel wide.
    QCOMPARE(image.pixel(9, 205), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(37, 259), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(9, 203), background);
    QCOMPARE(image.pixel(8, 205), background);
}

QTEST_MAIN(TestChartDrawing)
#include "tst_chart_drawing.moc"
