// The program on a screen with two pixels to the point: the chart and every picture show at the screen's own
// resolution, in the same places and at the same sizes as on any other screen.
#include "app/app.h"
#include "app/pictures.h"
#include "chart/bio_win.h"
#include "info_windows/about_win.h"
#include "main_window/data_win.h"
#include "test_support.h"
#include "toolkit/canvas.h"

#include <QToolButton>
#include <QtTest>

using Accessor = QPixmap (*)();
Q_DECLARE_METATYPE(Accessor)

namespace {

const QRgb gridColour = qRgb(200, 100, 50);

// 2 x 2 blocks of the picture that are not of one colour: detail that only the screen's own pixels show.
int finerThanBlocks(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++count;
        }
    return count;
}

} // namespace

class TestHighDensity : public QObject {
    Q_OBJECT
    IsolatedHome home_;
    std::unique_ptr<App> app_;

    bioWIn* openChart() {
        bioWIn* w = bioWIn::instance();
        return exposed(w) ? w : nullptr;
    }

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void init() {
        Pictures::setFolder(QString()); // the shipped pictures
        app_ = std::make_unique<App>();
        app_->Event_Open();
        app_->gridColorR = 200, app_->gridColorG = 100, app_->gridColorB = 50;
        app_->gridThickness = 1;
        app_->bkgndColorR = app_->bkgndColorG = app_->bkgndColorB = 0;
        app_->dayOfBirth = 22, app_->monthOfBirth = 3, app_->yearOfBirth = 1980;
        app_->dayOfCalc = 15, app_->monthOfCalc = 3, app_->yearOfCalc = 2024;
        app_->daysOfLife = 16064;
    }

    void cleanup() {
        if (bioWIn* w = bioWIn::openInstance()) w->close();
        if (aboutWin* w = aboutWin::openInstance()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

    void chartHasTheScreensPixels() {
        bioWIn* w = openChart();
        QVERIFY(w);
        Canvas* canvas = w->bioCanvas();
        SETTLED_COMPARE(canvas->image().size(), canvas->size() * 2);
        QCOMPARE(canvas->image().devicePixelRatio(), 2.0);

        // The same coordinates as at ratio 1: the day line of the 1st at x 10, one point wide, covers
        // screen pixels 20 and 21; the strip's top line at height - 19 covers two rows.
        const QImage& image = canvas->image();
        const int strip = 2 * (canvas->height() - 19);
        QCOMPARE(image.pixel(19, 100), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(20, 100), gridColour);
        QCOMPARE(image.pixel(21, 100), gridColour);
        QCOMPARE(image.pixel(22, 100), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(300, strip), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(300, strip + 1), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(300, strip + 2), qRgb(255, 255, 255));
    }

    // What the screen shows of the chart: the day numbers drawn with its own pixels, not blown up.
    void chartShowsSharp() {
        bioWIn* w = openChart();
        QVERIFY(w);
        Canvas* canvas = w->bioCanvas();
        SETTLED_COMPARE(canvas->image().size(), canvas->size() * 2);
        const QImage shown = canvas->grab().toImage();
        QCOMPARE(shown.size(), canvas->size() * 2);
        const QRect numbers(0, 2 * (canvas->height() - 17), shown.width(), 2 * 13);
        QVERIFY(finerThanBlocks(shown, numbers) > 50);
    }

    // Every picture comes from the file drawn at twice its size, and keeps its size in points.
    void everyPictureIsTheDoubleSizeOne_data() {
        QTest::addColumn<Accessor>("accessor");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("bioGraph") << Accessor(bioGraph) << "bioGraph@2x.png" << QSize(317, 238);
        QTest::newRow("kelo05") << Accessor(kelo05) << "kelo05@2x.png" << QSize(317, 238);
        QTest::newRow("paypal") << Accessor(paypal) << "paypal@2x.gif" << QSize(180, 40);
        QTest::newRow("calendarSmall") << Accessor(calendarSmall) << "calendarSmall@2x.gif" << QSize(16, 16);
        QTest::newRow("colorPalette") << Accessor(colorPalette) << "colorPalette@2x.png" << QSize(40, 40);
        QTest::newRow("arrows") << Accessor(arrows) << "arrows@2x.png" << QSize(48, 48);
        QTest::newRow("arrowsNext") << Accessor(arrowsNext) << "arrowsNext@2x.png" << QSize(48, 48);
        QTest::newRow("arrowsPrev") << Accessor(arrowsPrev) << "arrowsPrev@2x.png" << QSize(48, 48);
        QTest::newRow("arrowsUp") << Accessor(arrowsUp) << "arrowsUp@2x.png" << QSize(48, 48);
        QTest::newRow("arrowsDown") << Accessor(arrowsDown) << "arrowsDown@2x.png" << QSize(48, 48);
    }

    void everyPictureIsTheDoubleSizeOne() {
        QFETCH(Accessor, accessor);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QImage drawn(QDir(Pictures::folder()).filePath(file));
        QCOMPARE(drawn.size(), size * 2);
        const QPixmap picture = accessor();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.deviceIndependentSize().toSize(), size);
        QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // Where the windows show a picture, they show the double-size one, at the picture's size in points.
    void pictures_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("file");
        QTest::newRow("arrow pad") << "arrowsCanvas"
                                   << "arrows@2x.png";
        QTest::newRow("palette") << "BevelButton1"
                                 << "colorPalette@2x.png";
        QTest::newRow("about picture") << "about Canvas1"
                                       << "bioGraph@2x.png";
        QTest::newRow("donation") << "about BevelButton1"
                                  << "paypal@2x.gif";
        QTest::newRow("birth date calendar") << "main birthCalendar"
                                             << "calendarSmall@2x.gif";
        QTest::newRow("chart date calendar") << "main boCalendar"
                                             << "calendarSmall@2x.gif";
    }

    void pictures() {
        QFETCH(QString, control);
        QFETCH(QString, file);
        const QImage drawn(QDir(Pictures::folder()).filePath(file));
        QVERIFY(!drawn.isNull());
        QImage shown;
        if (control.startsWith(u"about ")) {
            aboutWin about;
            if (control.endsWith(u"Canvas1")) {
                shown = about.Canvas1()->backdrop().toImage();
            } else {
                QToolButton* donate = about.BevelButton1();
                QCOMPARE(donate->iconSize(), QSize(180, 40));
                shown = donate->icon().pixmap(QSize(180, 40), 2.0).toImage();
            }
        } else if (control.startsWith(u"main ")) {
            dataWIn main;
            const auto* button = main.control<QToolButton>(control.mid(5).toLatin1().constData());
            QVERIFY(button);
            QCOMPARE(button->iconSize(), QSize(16, 16));
            shown = button->icon().pixmap(QSize(16, 16), 2.0).toImage();
        } else {
            bioWIn* w = openChart();
            QVERIFY(w);
            if (control == "arrowsCanvas") {
                shown = w->arrowsCanvas()->backdrop().toImage();
                QCOMPARE(w->arrowsCanvas()->grab().size(), QSize(96, 96));
            } else {
                shown = w->BevelButton1()->icon().pixmap(QSize(40, 40), 2.0).toImage();
            }
        }
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2"); // before the application sees the screen
    QApplication application(argc, argv);
    TestHighDensity test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_high_density.moc"
