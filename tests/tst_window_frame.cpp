// A stored window frame fitted to the screen it opens on.
#include "toolkit/window_frame.h"

#include <QTest>
#include <limits>

Q_DECLARE_METATYPE(StoredFrame)

namespace {

// A monitor right of another, under a panel 30 pixels high; the window manager adds a title bar and a
// border of one pixel. The content may lie in (101, 52) to (1378, 1022).
const QRect monitor(100, 30, 1280, 994);
const QMargins decorated(1, 22, 1, 1);
const QSize minimum(780, 480);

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
        QTest::newRow("too wide") << StoredFrame{200, 100, 3000, 560} << monitor << decorated
                                  << QRect(101, 100, 1278, 560);
        QTest::newRow("too tall") << StoredFrame{200, 100, 880, 2000} << monitor << decorated
                                  << QRect(200, 52, 880, 971);
        QTest::newRow("off screen left")
            << StoredFrame{-500, 100, 880, 560} << monitor << decorated << QRect(101, 100, 880, 560);
        QTest::newRow("partly off right")
            << StoredFrame{1000, 100, 880, 560} << monitor << decorated << QRect(499, 100, 880, 560);
        QTest::newRow("off screen right")
            << StoredFrame{5000, 100, 880, 560} << monitor << decorated << QRect(499, 100, 880, 560);
        QTest::newRow("off screen top")
            << StoredFrame{200, -300, 880, 560} << monitor << decorated << QRect(200, 52, 880, 560);
        QTest::newRow("title bar under the panel")
            << StoredFrame{200, 40, 880, 560} << monitor << decorated << QRect(200, 52, 880, 560);
        QTest::newRow("off screen bottom")
            << StoredFrame{200, 5000, 880, 560} << monitor << decorated << QRect(200, 463, 880, 560);
        QTest::newRow("huge") << StoredFrame{20, 60, 2000000, 2000000} << monitor << decorated
                              << QRect(101, 52, 1278, 971);
        QTest::newRow("huge, no decorations")
            << StoredFrame{20, 60, 2000000, 2000000} << monitor << QMargins() << monitor;
        QTest::newRow("huge everything")
            << StoredFrame{most, least, most, most} << monitor << decorated << QRect(101, 52, 1278, 971);
        QTest::newRow("negative size")
            << StoredFrame{200, 100, -880, -560} << monitor << decorated << QRect(200, 100, 780, 480);
        QTest::newRow("smallest size")
            << StoredFrame{200, 100, least, least} << monitor << decorated << QRect(200, 100, 780, 480);
        QTest::newRow("below the minimum")
            << StoredFrame{200, 100, 100, 50} << monitor << decorated << QRect(200, 100, 780, 480);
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
};

QTEST_APPLESS_MAIN(TestWindowFrame)
#include "tst_window_frame.moc"
