// How long one step of a colour slider takes while it is dragged: the setting, its value label, the legend
// swatch, both redraws of the chart at 880 x 500 and the repaint. A drag reports every value it passes, so
// one step must stay well under 2 ms for the chart to follow the thumb, also with the longest names, which
// every redraw fits to the chart's name label.
#include "app/app.h"
#include "chart/bio_win.h"
#include "colour_settings/colors_win.h"
#include "toolkit/canvas.h"

#include <QSlider>
#include <QtTest>

class BenchColourSettings : public QObject {
    Q_OBJECT
private slots:
    void colourSliderStep_data();
    void colourSliderStep();
};

void BenchColourSettings::colourSliderStep_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a short name") << QStringLiteral("Anna");
    QTest::newRow("names of 1,000 letters") << QString(1000, u'm');
}

void BenchColourSettings::colourSliderStep() {
    QFETCH(QString, name);
    App app;
    app.setDefaults(); // the chart window at 880 x 560, a 880 x 500 canvas
    app.bioName = name;
    app.bioNameLast = name;
    app.monthNames[3] = QStringLiteral("March");
    app.dayOfBirth = 22, app.monthOfBirth = 3, app.yearOfBirth = 1980;
    app.dayOfCalc = 15, app.monthOfCalc = 3, app.yearOfCalc = 2024;
    app.daysOfLife = 16064;
    QVERIFY(app.colors_Action());
    bioWIn* chart = bioWIn::openInstance();
    colorsWin* colours = colorsWin::openInstance();
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QVERIFY(QTest::qWaitForWindowExposed(colours));
    QCOMPARE(chart->bioCanvas()->size(), QSize(880, 500));
    colours->TabPanel1()->setCurrentIndex(2);
    QSlider* red = colours->find<QSlider>("fisicoRed");
    QCoreApplication::processEvents();

    int value = 0;
    QBENCHMARK {
        value = (value + 37) % 256; // a new value every step
        red->setValue(value);
        QCoreApplication::processEvents(); // the repaint of the chart, the swatch and the label
    }
    QCOMPARE(app.fisicoColorR, value);
    chart->close();
}

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", ORVANTA_OFFSCREEN);
    QApplication application(argc, argv);
    BenchColourSettings bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_colour_settings.moc"
