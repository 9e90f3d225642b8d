// How long one redraw of the chart takes (drawGrid then drawBio), and one month step with its redraw. Holding
// an arrow key steps about 30 times a second, so a redraw at the default size must stay well under 2 ms.
#include "app/app.h"
#include "chart/bio_win.h"
#include "chart/chart_drawing.h"
#include "toolkit/canvas.h"
#include "toolkit/graphics.h"

#include <QImage>
#include <QtTest>

class BenchChart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void redraw_data();
    void redraw();
    void monthStep();

private:
    std::unique_ptr<App> app;
};

void BenchChart::init() {
    app = std::make_unique<App>();
    app->setDefaults();
    app->monthNames[3] = QStringLiteral("March");
    app->dayOfBirth = 22, app->monthOfBirth = 3, app->yearOfBirth = 1980;
    app->dayOfCalc = 15, app->monthOfCalc = 3, app->yearOfCalc = 2024;
    app->daysOfLife = 16064;
}

void BenchChart::redraw_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("880x500") << QSize(880, 500);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void BenchChart::redraw() {
    QFETCH(QSize, size);
    QImage image(size, QImage::Format_RGB32);
    PainterGraphics g(&image);
    QBENCHMARK {
        chart::drawGrid(g, size.width(), size.height(), *app);
        chart::drawBio(g, size.width(), size.height(), *app);
    }
}

void BenchChart::monthStep() {
    app->winWidth = 880, app->winHeight = 560; // a 880 x 500 canvas
    bioWIn* w = bioWIn::instance();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->bioCanvas()->size(), QSize(880, 500));
    QBENCHMARK {
        w->nextMonth();
    }
    w->close();
}

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ORVANTA_OFFSCREEN);
    QApplication application(argc, argv);
    BenchChart bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_chart.moc"
