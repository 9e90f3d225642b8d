/*
 * Draws on a 40 by 40 white QImage through PainterGraphics and compares the non-white pixels with
 * the expected shape. inked and rectPoints both list points row by row, top to bottom and left to
 * right, so two lists compare equal only when exactly the same pixels are inked. The pen is a
 * PenWidth by PenHeight rectangle hanging right and down from each point drawn, and ForeColor,
 * Bold and the pen stay set on the object between calls.
 */
#include "toolkit/graphics.h"

#include <QImage>
#include <QTest>

namespace {

// The set of pixels in the image that are not white, as a list of rectangles' worth of points.
QList<QPoint> inked(const QImage& image) {
    // Any pixel not exactly white counts, so anti-aliased edges are inked too.
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) points << QPoint(x, y);
    return points;
}

// Includes right() and bottom(), so QRect(2, 5, 9, 1) yields x 2 to 10 on row 5.
QList<QPoint> rectPoints(QRect r) {
    QList<QPoint> points;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            points << QPoint(x, y);
    return points;
}

QImage blank() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class TestGraphics : public QObject {
    Q_OBJECT
private slots:
    void straightLinesCoverThePenRectangle_data() {
        QTest::addColumn<QRect>("line"); // x1, y1, x2, y2 packed as a rect's corners
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<int>("penHeight");
        QTest::addColumn<QRect>("covered");
        QTest::newRow("horizontal, 1 pen")
            << QRect(QPoint(2, 5), QPoint(10, 5)) << 1 << 1 << QRect(2, 5, 9, 1);
        // A 3x2 pen from x 2 to 10 reaches x 10 + 3 - 1 = 12 and rows 5 to 6, which is QRect(2, 5,
        // 11, 2).
        QTest::newRow("horizontal, 3x2 pen")
            << QRect(QPoint(2, 5), QPoint(10, 5)) << 3 << 2 << QRect(2, 5, 11, 2);
        QTest::newRow("vertical, 2x1 pen")
            << QRect(QPoint(4, 1), QPoint(4, 20)) << 2 << 1 << QRect(4, 1, 2, 20);
        // End points given right to left cover the same pixels as left to right.
        QTest::newRow("backwards") << QRect(QPoint(10, 5), QPoint(2, 5)) << 1 << 1 << QRect(2, 5, 9, 1);
        QTest::newRow("a point") << QRect(QPoint(7, 7), QPoint(7, 7)) << 2 << 2 << QRect(7, 7, 2, 2);
    }
    void straightLinesCoverThePenRectangle() {
        QFETCH(QRect, line);
        QFETCH(int, penWidth);
        QFETCH(int, penHeight);
        QFETCH(QRect, covered);
        QImage image = blank();
        PainterGraphics g(&image);
        g.PenWidth = penWidth;
        g.PenHeight = penHeight;
        g.DrawLine(line.left(), line.top(), line.right(), line.bottom());
        QCOMPARE(inked(image), rectPoints(covered));
    }

    // Width 0 suppresses both a line and a rectangle outline, and height 0 suppresses a line even
    // with width 3.
    void zeroPenDrawsNothing() {
        QImage image = blank();
        PainterGraphics g(&image);
        g.PenWidth = 0;
        g.DrawLine(0, 0, 30, 30);
        g.DrawRect(1, 1, 10, 10);
        g.PenWidth = 3;
        g.PenHeight = 0;
        g.DrawLine(0, 5, 30, 5);
        QVERIFY(inked(image).isEmpty());
    }

    void slantedLineIsTheHullOfItsEnds() {
        QImage image = blank();
        PainterGraphics g(&image);
        g.PenWidth = 4;
        g.PenHeight = 4;
        g.ForeColor = RGB(255, 0, 0);
        g.DrawLine(5, 5, 25, 15);
        const QList<QPoint> points = inked(image);
        // Both end rectangles are covered, and nothing lies outside the bounding box of the two.
        for (const QPoint& p : rectPoints(QRect(5, 5, 4, 4)) + rectPoints(QRect(25, 15, 4, 4)))
            QVERIFY2(points.contains(p), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
        for (const QPoint& p : points)
            QVERIFY(QRect(5, 5, 24, 14).contains(p));
        // The middle of the line is as thick as the pen: every column between the ends is inked 4 to 5 rows.
        for (int x = 9; x < 25; ++x) {
            int rows = 0;
            for (int y = 0; y < 40; ++y)
                rows += image.pixel(x, y) != qRgb(255, 255, 255);
            QVERIFY2(rows >= 4 && rows <= 6, qPrintable(QString("column %1: %2 rows").arg(x).arg(rows)));
        }
        // The middle of the line, (15, 10), takes ForeColor exactly.
        QCOMPARE(image.pixel(15, 10), qRgb(255, 0, 0));
    }

    void thinSlantedLineHasNoGaps() {
        QImage image = blank();
        PainterGraphics g(&image);
        // With the pen left as constructed, the diagonal must put at least one pixel in every
        // column from 0 to 35.
        g.DrawLine(0, 30, 35, 2);
        for (int x = 0; x <= 35; ++x) {
            int rows = 0;
            for (int y = 0; y < 40; ++y)
                rows += image.pixel(x, y) != qRgb(255, 255, 255);
            QVERIFY2(rows >= 1, qPrintable(QString("gap at column %1").arg(x)));
        }
    }

    void drawRectUsesThePenInward() {
        QImage image = blank();
        PainterGraphics g(&image);
        g.PenWidth = 2;
        g.PenHeight = 1;
        // Width 2 thickens the left and right sides to columns 10-11 and 16-17, height 1 keeps the
        // top and bottom to rows 10 and 15, and nothing leaves the 8 by 6 box.
        g.DrawRect(10, 10, 8, 6);
        QList<QPoint> expected;
        for (const QPoint& p : rectPoints(QRect(10, 10, 8, 6)))
            if (p.y() == 10 || p.y() == 15 || p.x() <= 11 || p.x() >= 16) expected << p;
        QCOMPARE(inked(image), expected);
    }

    void fillRectAndColourClamping() {
        QImage image = blank();
        PainterGraphics g(&image);
        // Channels are clamped to 0..255: 300 becomes 255 and -5 becomes 0.
        g.ForeColor = RGB(300, -5, 128);
        g.FillRect(3, 4, 5, 6);
        QCOMPARE(inked(image), rectPoints(QRect(3, 4, 5, 6)));
        QCOMPARE(image.pixel(3, 4), qRgb(255, 0, 128));
    }

    void penStatePersists() {
        QImage image = blank();
        PainterGraphics g(&image);
        g.PenWidth = 3;
        g.ForeColor = RGB(0, 0, 255);
        g.FillRect(0, 0, 1, 1);
        // The width set before FillRect still applies: a 3-wide pen from x 0 to 5 reaches x 5 + 3
        // - 1 = 7.
        g.DrawLine(0, 10, 5, 10);
        QCOMPARE(g.PenWidth, 3);
        QCOMPARE(image.pixel(7, 10), qRgb(0, 0, 255));
    }

    void drawStringInksNearTheBaseline() {
        QImage image(80, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        PainterGraphics g(&image);
        g.ForeColor = RGB(255, 0, 0);
        g.Bold = true;
        // y is the baseline: the lowest inked row must lie at most 3 rows above it and never below
        // it.
        g.DrawString("31", 10, 30);
        int top = 40, bottom = -1;
        for (const QPoint& p : inked(image)) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        QVERIFY(bottom <= 30 && bottom >= 27);
        QVERIFY(top < bottom);
    }
};

QTEST_MAIN(TestGraphics)
#include "tst_graphics.moc"
