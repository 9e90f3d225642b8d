// A stored window frame kept when it is whole on the screens, else fitted to the screen it opens on.
#include "toolkit/window_frame.h"

#include <QTest>
#include <limits>

Q_DECLARE_METATYPE(StoredFrame)

namespace {

// A monitor right of another, under a panel 30 pixels high; the window manager adds a title bar and a
// border of one pixel. The content may lie in (101, 52) to (1378, 1022).
const QRect monitor(100, 30, 1280, 994);
// The stored frame is the content rectangle, so the decorations are added around it when checking
// what lies on a screen: 1 pixel left, 22 top, 1 right and 1 bottom.
const QMargins decorated(1, 22, 1, 1);
// The fitted frame is never smaller than 780 x 480, even when the screen is.
const QSize minimum(780, 480);

// Two monitors side by side, the right one shorter; no panels.
const QList<QRect> sideBySide{QRect(0, 0, 1920, 1200), QRect(1920, 0, 1280, 1024)};

// The qint64 extremes check that fitting does not overflow on stored values far outside any
// screen.
constexpr qint64 most = std::numeric_limits<qint64>::max();
constexpr qint64 least = std::numeric_limits<qint64>::min();

} // namespace

class TestWindowFrame : public QObject {
    Q_OBJECT
private slots:
    void fitsTheScreen_data() {
        QTest::addColumn<StoredFrame>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("decorations");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("fits") << StoredFrame{200, 100, 880, 560} << monitor << decorated
                              << QRect(200, 100, 880, 560);
        QTest::newRow("fits to the pixel")
            << StoredFrame{101, 52, 1278, 971} << monitor << decorated << QRect(101, 52, 1278, 971);
        QTest::newRow("the defaults") << StoredFrame{20, 60, 880, 560} << QRect(0, 0, 1024, 768) << decorated
                                      << QRect(20, 60, 880, 560);
        // The width is cut to the 1,278 pixels the content may use, and x moves to 101, the left
        // edge of that area.
        QTest::newRow("too wide") << StoredFrame{200, 100, 3000, 560} << monitor << decorated
                                  << QRect(101, 100, 1278, 560);
        QTest::newRow("too tall") << StoredFrame{200, 100, 880, 2000} << monitor << decorated
                                  << QRect(200, 52, 880, 971);
        QTest::newRow("off screen left")
            << StoredFrame{-500, 100, 880, 560} << monitor << decorated << QRect(101, 100, 880, 560);
        // Past the right edge, the frame moves left until its content ends at 1378: 1379 - 880 =
        // 499. A frame farther off gets the same result.
        QTest::newRow("partly off right")
            << StoredFrame{1000, 100, 880, 560} << monitor << decorated << QRect(499, 100, 880, 560);
        QTest::newRow("off screen right")
            << StoredFrame{5000, 100, 880, 560} << monitor << decorated << QRect(499, 100, 880, 560);
        QTest::newRow("off screen top")
            << StoredFrame{200, -300, 880, 560} << monitor << decorated << QRect(200, 52, 880, 560);
        // A title bar under the panel counts as off screen: at y 40 the 22-pixel bar would start
        // at 18, above the panel's end at 30, so y becomes 52.
        QTest::newRow("title bar under the panel")
            << StoredFrame{200, 40, 880, 560} << monitor << decorated << QRect(200, 52, 880, 560);
        // The content must end at 1022, so y = 1023 - 560 = 463.
        QTest::newRow("off screen bottom")
            << StoredFrame{200, 5000, 880, 560} << monitor << decorated << QRect(200, 463, 880, 560);
        QTest::newRow("huge") << StoredFrame{20, 60, 2000000, 2000000} << monitor << decorated
                              << QRect(101, 52, 1278, 971);
        // With no decorations, the content may fill the whole available rectangle.
        QTest::newRow("huge, no decorations")
            << StoredFrame{20, 60, 2000000, 2000000} << monitor << QMargins() << monitor;
        QTest::newRow("huge everything")
            << StoredFrame{most, least, most, most} << monitor << decorated << QRect(101, 52, 1278, 971);
        // A negative or smallest size is raised to the minimum, 780 x 480.
        QTest::newRow("negative size")
            << StoredFrame{200, 100, -880, -560} << monitor << decorated << QRect(200, 100, 780, 480);
        QTest::newRow("smallest size")
            << StoredFrame{200, 100, least, least} << monitor << decorated << QRect(200, 100, 780, 480);
        QTest::newRow("below the minimum")
            << StoredFrame{200, 100, 100, 50} << monitor << decorated << QRect(200, 100, 780, 480);
        // The screen's content area, 638 x 377, is smaller than the minimum. The minimum wins, and
        // the frame goes to the area's top-left corner, 1, 22.
        QTest::newRow("screen below the minimum")
            << StoredFrame{50, 50, 880, 560} << QRect(0, 0, 640, 400) << decorated << QRect(1, 22, 780, 480);
    }
    void fitsTheScreen() {
        QFETCH(StoredFrame, frame);
        QFETCH(QRect, available);
        QFETCH(QMargins, decorations);
        QFETCH(QRect, fitted);
        QCOMPARE(fitFrameToScreen(frame, available, decorations, minimum), fitted);
    }

    void keptWhenWholeOnTheScreens_data() {
        QTest::addColumn<StoredFrame>("frame");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QMargins>("decorations");
        QTest::addColumn<QRect>("opened");
        // A frame is kept as stored when it and its decorations lie wholly within the screens,
        // even when it spans two of them.
        QTest::newRow("on the left monitor")
            << StoredFrame{200, 100, 880, 560} << sideBySide << decorated << QRect(200, 100, 880, 560);
        QTest::newRow("on the right monitor")
            << StoredFrame{2200, 100, 880, 560} << sideBySide << decorated << QRect(2200, 100, 880, 560);
        QTest::newRow("across both") << StoredFrame{1500, 100, 880, 560} << sideBySide << decorated
                                     << QRect(1500, 100, 880, 560);
        // At 1, 22 with a size of 3,198 x 1,001, the decorated frame covers 0 to 3200 by 0 to
        // 1024, exactly the height of the right monitor.
        QTest::newRow("across both to the pixel")
            << StoredFrame{1, 22, 3198, 1001} << sideBySide << decorated << QRect(1, 22, 3198, 1001);
        QTest::newRow("across both, no decorations")
            << StoredFrame{0, 0, 3200, 1024} << sideBySide << QMargins() << QRect(0, 0, 3200, 1024);
        QTest::newRow("one above the other")
            << StoredFrame{100, 900, 880, 560}
            << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(0, 1080, 1920, 1080)} << decorated
            << QRect(100, 900, 880, 560);
        QTest::newRow("under panels, across both")
            << StoredFrame{-300, 52, 880, 560} << QList<QRect>{monitor.translated(-1280, 0), monitor}
            << decorated << QRect(-300, 52, 880, 560);
        // Not whole: fitted to the monitor that shows most of it, as on one monitor.
        QTest::newRow("one pixel below the shorter monitor")
            << StoredFrame{1, 22, 3198, 1002} << sideBySide << decorated << QRect(1, 22, 1918, 1002);
        // The decorated frame has 421 x 503 pixels on the left monitor and only 461 x 346 on the
        // right, which ends at 1024. The left part is larger, so the frame moves left to 1919 -
        // 880 = 1039.
        QTest::newRow("across the gap below the shorter monitor, mostly left")
            << StoredFrame{1500, 700, 880, 480} << sideBySide << decorated << QRect(1039, 700, 880, 480);
        // Wholly over the right monitor, the frame is only too low: its content must end at 1023,
        // so y = 1023 - 480 = 543.
        QTest::newRow("partly below the shorter monitor")
            << StoredFrame{2000, 700, 880, 480} << sideBySide << decorated << QRect(2000, 543, 880, 480);
        // The gap leaves the frame not whole: 421 pixels of its width lie on the left monitor and
        // 381 on the right.
        QTest::newRow("across the gap between two monitors")
            << StoredFrame{1500, 100, 880, 560}
            << QList<QRect>{QRect(0, 0, 1920, 1200), QRect(2000, 0, 1920, 1200)} << decorated
            << QRect(1039, 100, 880, 560);
        // Of the decorated frame, 401 pixels of width fall on the left monitor and 481 on the
        // right, so it moves onto the right one, at x 101.
        QTest::newRow("title bar under the panels, across both")
            << StoredFrame{-300, 40, 880, 560} << QList<QRect>{monitor.translated(-1280, 0), monitor}
            << decorated << QRect(101, 52, 880, 560);
        // Starting above the screens, the frame goes to the right monitor, which holds more of it,
        // where the content area begins at 1921, 22.
        QTest::newRow("title bar above both")
            << StoredFrame{1500, 10, 880, 560} << sideBySide << decorated << QRect(1921, 22, 880, 560);
        // A frame below the minimum is refitted even though it is whole: grown to 780 x 480, it
        // lands at 1921, the left edge of the right monitor's content area.
        QTest::newRow("below the minimum, across both")
            << StoredFrame{1800, 100, 300, 200} << sideBySide << decorated << QRect(1921, 100, 780, 480);
        // A frame touching no screen goes to the first screen in the list, whichever monitor that
        // is. That gives 1919 - 880 = 1039 on the left monitor, or 3199 - 880 = 2319 on the right
        // one.
        QTest::newRow("off both: the first screen")
            << StoredFrame{5000, 100, 880, 560} << sideBySide << decorated << QRect(1039, 100, 880, 560);
        QTest::newRow("off both: the first screen, the right one")
            << StoredFrame{5000, 100, 880, 560} << QList<QRect>{sideBySide[1], sideBySide[0]} << decorated
            << QRect(2319, 100, 880, 560);
        // Extreme values end as the left monitor's whole content area, 1918 x 1177.
        QTest::newRow("huge everything")
            << StoredFrame{most, least, most, most} << sideBySide << decorated << QRect(1, 22, 1918, 1177);
        QTest::newRow("wider than both")
            << StoredFrame{0, 22, most, 560} << sideBySide << decorated << QRect(1, 22, 1918, 560);
    }
    void keptWhenWholeOnTheScreens() {
        QFETCH(StoredFrame, frame);
        QFETCH(QList<QRect>, screens);
        QFETCH(QMargins, decorations);
        QFETCH(QRect, opened);
        QCOMPARE(frameOnScreens(frame, screens, decorations, minimum), opened);
    }
};

QTEST_APPLESS_MAIN(TestWindowFrame)
#include "tst_window_frame.moc"
