// The colour settings window: its controls, the live editing of the 19 settings with the chart as preview,
// loading, "OK", "Cancel", "Defaults", its keys, and the two ways it opens.
#include "app/app.h"
#include "app/menu.h"
#include "chart/bio_win.h"
#include "chart/chart_drawing.h"
#include "colour_settings/colors_win.h"
#include "test_support.h"
#include "toolkit/canvas.h"
#include "toolkit/graphics.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// The 19 settings as the window edits them, panel by panel, top to bottom.
struct SettingRow {
    // Object name of the QSlider that edits this setting; slider() looks it up again on every
    // call, so it works on whichever window instance is open.
    const char* slider;
    // Object name of the QLabel that shows the setting's number; loading puts the raw stored value
    // in it, even where the slider has to clamp that value.
    const char* label;
    // Pointer to the App member behind this row, read and written as app.*value, so a single table
    // drives every loop over the settings.
    qint64 App::*value;
    const char* swatch; // the legend swatch that shows this colour, or nullptr
    // The slider's range: 0..255 for a colour part, 0..10 for grid thickness and 1..16 for a curve
    // thickness; sliderEnds checks both ends against these numbers.
    int minimum, maximum;
};
// The index is the shared key: entry i pairs with distinctValues[i] and defaultValues[i] and with
// the bare row numbers the tests use, such as 0 bkgndRed, 3 gridRed, 8 fisicoGreen, 10
// fisicoThickness, 12 emotivoGreen and 16 intellGreen.
const SettingRow settingRows[] = {
    {"bkgndRed", "staticBkgndR", &App::bkgndColorR, nullptr, 0, 255},
    {"bkgndGreen", "staticBkgndG", &App::bkgndColorG, nullptr, 0, 255},
    {"bkgndBlue", "staticBkgndB", &App::bkgndColorB, nullptr, 0, 255},
    {"gridRed", "staticGridR", &App::gridColorR, nullptr, 0, 255},
    {"gridGreen", "staticGridG", &App::gridColorG, nullptr, 0, 255},
    {"gridBlue", "staticGridB", &App::gridColorB, nullptr, 0, 255},
    {"gridThickness", "staticGridThickness", &App::gridThickness, nullptr, 0, 10},
    {"fisicoRed", "staticFisicoR", &App::fisicoColorR, "coloreFisico", 0, 255},
    {"fisicoGreen", "staticFisicoG", &App::fisicoColorG, "coloreFisico", 0, 255},
    {"fisicoBlue", "staticFisicoB", &App::fisicoColorB, "coloreFisico", 0, 255},
    {"fisicoThickness", "staticFisicoThickness", &App::fisicoThickness, nullptr, 1, 16},
    {"emotivoRed", "staticEmotivoR", &App::emotivoColorR, "coloreEmotivo", 0, 255},
    {"emotivoGreen", "staticEmotivoG", &App::emotivoColorG, "coloreEmotivo", 0, 255},
    {"emotivoBlue", "staticEmotivoB", &App::emotivoColorB, "coloreEmotivo", 0, 255},
    {"emotivoThickness", "staticEmotivoThickness", &App::emotivoThickness, nullptr, 1, 16},
    {"intellRed", "staticIntellR", &App::intellColorR, "coloreIntellettuale", 0, 255},
    {"intellGreen", "staticIntellG", &App::intellColorG, "coloreIntellettuale", 0, 255},
    {"intellBlue", "staticIntellB", &App::intellColorB, "coloreIntellettuale", 0, 255},
    {"intellThickness", "staticIntellThickness", &App::intellThickness, nullptr, 1, 16},
};
// Every loop indexes settingRows by this count, so it has to match the number of rows in that
// table.
constexpr int settingCount = 19;

// 19 different values, each inside its slider's range.
const std::array<qint64, settingCount> distinctValues = {10, 22,  34,  46,  58, 70,  2,   82,  94, 106,
                                                         5,  118, 130, 142, 7,  154, 166, 178, 9};
// The defaults, in the same order.
const std::array<qint64, settingCount> defaultValues = {0,  0, 0,   128, 128, 128, 1, 255, 0, 0,
                                                        10, 0, 200, 0,   10,  0,   0, 255, 10};

// Reads the settings in table order, so a whole state can be checked with one QCOMPARE against
// distinctValues, defaultValues or a copy with one entry changed.
std::array<qint64, settingCount> settingsOf(const App& app) {
    std::array<qint64, settingCount> values{};
    for (int i = 0; i < settingCount; ++i)
        values[i] = app.*settingRows[i].value;
    return values;
}

// Writes straight into App without going through the window, so a test can start from a known
// state before the window loads it.
void setSettings(App& app, const std::array<qint64, settingCount>& values) {
    for (int i = 0; i < settingCount; ++i)
        app.*settingRows[i].value = values[i];
}

QSlider* slider(colorsWin* w, int row) {
    return w->find<QSlider>(settingRows[row].slider);
}
QLabel* valueLabel(colorsWin* w, int row) {
    return w->find<QLabel>(settingRows[row].label);
}
// Label texts in table order, so the window's whole display can be compared at once and one entry
// swapped for an expected change.
QStringList labelTexts(colorsWin* w) {
    QStringList texts;
    for (int i = 0; i < settingCount; ++i)
        texts << valueLabel(w, i)->text();
    return texts;
}

// Legend swatch fills in physical, emotional, intellectual order, which is the same order
// curveColours uses, so the two lists compare element by element.
QList<QColor> swatches(bioWIn* chart) {
    return {chart->coloreFisico()->fillColor(), chart->coloreEmotivo()->fillColor(),
            chart->coloreIntellettuale()->fillColor()};
}
// Example: with the defaults this gives (255,0,0), (0,200,0) and (0,0,255), the colours defaults()
// expects on the swatches.
QList<QColor> curveColours(const App& app) {
    return {QColor(int(app.fisicoColorR), int(app.fisicoColorG), int(app.fisicoColorB)),
            QColor(int(app.emotivoColorR), int(app.emotivoColorG), int(app.emotivoColorB)),
            QColor(int(app.intellColorR), int(app.intellColorG), int(app.intellColorB))};
}

// The chart as App's settings draw it, at the chart canvas's size.
QImage expectedChart(bioWIn* chart, App& app) {
    // The size comes from the live canvas, so the reference image and the chart's image match in
    // size and QImage equality compares them pixel by pixel.
    const QSize size = chart->bioCanvas()->image().size();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterGraphics g(&image);
    // The grid is drawn before the curves, so the curves lie over the gridlines, with the same
    // settings object that the window edits.
    chart::drawGrid(g, size.width(), size.height(), app);
    chart::drawBio(g, size.width(), size.height(), app);
    return image;
}

// A mark on the chart that any redraw paints over.
const QRgb mark = qRgb(255, 0, 255);
// Paints a 2 by 2 block of the mark colour at (3,3) straight onto the canvas graphics; a full
// redraw covers it, so chartMarked afterwards tells whether the chart was drawn again.
void markChart(bioWIn* chart) {
    Graphics& g = chart->bioCanvas()->graphics();
    g.ForeColor = QColor(mark);
    g.FillRect(3, 3, 2, 2);
}
// Checks pixel (3,3) alone; true means the chart has not been redrawn since markChart.
bool chartMarked(bioWIn* chart) {
    return chart->bioCanvas()->image().pixel(3, 3) == mark;
}

} // namespace

// Each test drives the windows through the same entry points the user has: the menu, its action,
// the chart's palette button, the dialog's buttons and its keys. init gives every test a fresh App
// on defaults, and cleanup closes whatever is still open.
class TestColourSettings : public QObject {
    Q_OBJECT
    IsolatedHome home;

private slots:
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void textsFit();
    void focusOrder_data();
    void focusOrder();
    void eachSliderMovesItsOwnSetting_data();
    void eachSliderMovesItsOwnSetting();
    void sliderEnds();
    void loading_data();
    void loading();
    void okKeepsTheChanges();
    void cancelPutsBackTheSettingsAtOpening();
    void cancelAfterReopeningGoesBackToWhatOkKept();
    void defaults();
    void keys_data();
    void keys();
    void titleBarCloseKeepsTheChanges();
    void menuOpensTheChartWhenNoneIsOpen();
    void menuUsesTheOpenChart();
    void menuOnAnOpenWindowOnlyBringsItToTheFront();
    void paletteButtonReloadsButKeepsTheSnapshot();

private:
    // Opens the colour window through the menu, with the chart window drawn and shown.
    colorsWin* openColours();
    bioWIn* openChart();

    // Created in init and destroyed in cleanup, so no setting carries over from one test into the
    // next.
    std::unique_ptr<App> app;
};

// setDefaults runs before anything else, so every test that does not call setSettings starts from
// defaultValues.
void TestColourSettings::init() {
    app = std::make_unique<App>();
    app->setDefaults();
    ApplicationAddMenuHandlers();
    app->monthNames[3] = QStringLiteral("March");
    // Fixed birth and calculation dates and day count make every test draw the same chart, so
    // images compare the same way on each run.
    app->dayOfBirth = 22, app->monthOfBirth = 3, app->yearOfBirth = 1980;
    app->dayOfCalc = 15, app->monthOfCalc = 3, app->yearOfCalc = 2024;
    app->daysOfLife = 16064;
    // Removing the file first is what makes cleanup's check that no button wrote it meaningful.
    QFile::remove(App::preferencesPath());
}

void TestColourSettings::cleanup() {
    // The colour window is closed before its chart; closing only schedules deletion, so the posted
    // DeferredDelete events are sent before openInstance is checked.
    if (colorsWin* w = colorsWin::openInstance()) w->close();
    if (bioWIn* w = bioWIn::openInstance()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(colorsWin::openInstance(), nullptr);
    // No button writes the preferences file: only quitting does.
    QVERIFY(!QFileInfo::exists(App::preferencesPath()));
    // The App goes only after the windows that use it have been closed and deleted.
    app.reset();
}

// bioWIn::instance() returns the chart, creating it if needed; the helper waits until it is
// exposed and then handles pending events so it has been drawn.
bioWIn* TestColourSettings::openChart() {
    bioWIn* chart = bioWIn::instance();
    if (!exposed(chart)) return nullptr;
    QCoreApplication::processEvents();
    return chart;
}

// Returns nullptr if any step fails (the menu is not handled, no window, the chart or the window
// never shown), so the caller's QVERIFY(w) catches all of them.
colorsWin* TestColourSettings::openColours() {
    if (!app->HandleMenu(QStringLiteral("colors"))) return nullptr;
    colorsWin* w = colorsWin::openInstance();
    // Also waits for the chart, so a test can use bioWIn::openInstance() straight after this call.
    if (!w || !openChart() || !exposed(w)) return nullptr;
    QCoreApplication::processEvents();
    return w;
}

void TestColourSettings::window() {
    colorsWin* w = openColours();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Orvanta: Colors"));
    QCOMPARE(w->content()->size(), QSize(480, 277));
    // Equal minimum and maximum sizes mean the window cannot be resized, which fits having no
    // maximize button.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QTabWidget* tabs = w->TabPanel1();
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{"Background", "Gridlines", "Physical", "Emotional", "Intellectual"}));

    // Every new window opens on "Background", whichever tab the last one was left on.
    QCOMPARE(tabs->currentIndex(), 0);
    // Leaving the window on the last tab and closing it with OK, then reopening, shows that the
    // tab index is not carried over to the new window.
    tabs->setCurrentIndex(4);
    QCOMPARE(settingsOf(*app), defaultValues); // picking a tab changes nothing
    w->PushButton1()->click();
    w = openColours();
    QVERIFY(w);
    QCOMPARE(w->TabPanel1()->currentIndex(), 0);
}

// Each row gives a control's name, its container (0 for the window's content, 1..5 for the tab
// pages in order), its rectangle in content coordinates, its text and, for a slider, its minimum,
// maximum and starting value.
void TestColourSettings::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("range"); // minimum, maximum, starting value
    struct Row {
        const char* name;
        int panel;
        QRect rect;
        const char* text; // a label's or button's text; nullptr for a slider
        QList<int> range = {};
    };
    // These starting values (128, 3 and 1) are what the sliders hold before any settings are
    // loaded; value labels read "-1" until then.
    const QList<int> colour = {0, 255, 128}, curve = {1, 16, 3}, grid = {0, 10, 1};
    // clang-format off
    const Row rows[] = {
        {"bkgndRed", 1, {150, 94, 250, 16}, nullptr, colour},
        {"bkgndBlue", 1, {150, 154, 250, 16}, nullptr, colour},
        {"bkgndGreen", 1, {150, 124, 250, 16}, nullptr, colour},
        {"Label1", 1, {60, 86, 48, 20}, "Red"},
        {"Label2", 1, {60, 116, 48, 20}, "Green"},
        {"Label3", 1, {60, 146, 48, 20}, "Blue"},
        {"staticBkgndR", 1, {412, 86, 30, 20}, "-1"},
        {"staticBkgndG", 1, {412, 116, 30, 20}, "-1"},
        {"staticBkgndB", 1, {412, 146, 30, 20}, "-1"},
        {"fisicoRed", 3, {150, 94, 250, 16}, nullptr, colour},
        {"fisicoBlue", 3, {150, 154, 250, 16}, nullptr, colour},
        {"fisicoGreen", 3, {150, 124, 250, 16}, nullptr, colour},
        {"Label4", 3, {60, 86, 48, 20}, "Red"},
        {"Label5", 3, {60, 116, 48, 20}, "Green"},
        {"Label6", 3, {60, 146, 48, 20}, "Blue"},
        {"staticFisicoR", 3, {412, 86, 30, 20}, "-1"},
        {"staticFisicoG", 3, {412, 116, 30, 20}, "-1"},
        {"staticFisicoB", 3, {412, 146, 30, 20}, "-1"},
        {"fisicoThickness", 3, {150, 198, 250, 16}, nullptr, curve},
        {"staticFisicoThickness", 3, {412, 191, 30, 20}, "-1"},
        {"emotivoRed", 4, {150, 94, 250, 16}, nullptr, colour},
        {"emotivoBlue", 4, {150, 154, 250, 16}, nullptr, colour},
        {"emotivoGreen", 4, {150, 124, 250, 16}, nullptr, colour},
        {"Label7", 4, {60, 86, 48, 20}, "Red"},
        {"Label8", 4, {60, 116, 48, 20}, "Green"},
        {"Label9", 4, {60, 146, 48, 20}, "Blue"},
        {"staticEmotivoR", 4, {412, 86, 30, 20}, "-1"},
        {"staticEmotivoG", 4, {412, 116, 30, 20}, "-1"},
        {"staticEmotivoB", 4, {412, 146, 30, 20}, "-1"},
        {"staticEmotivoThickness", 4, {412, 191, 30, 20}, "-1"},
        {"emotivoThickness", 4, {150, 198, 250, 16}, nullptr, curve},
        {"Label10", 5, {60, 86, 48, 20}, "Red"},
        {"Label11", 5, {60, 116, 48, 20}, "Green"},
        {"Label12", 5, {60, 146, 48, 20}, "Blue"},
        {"intellThickness", 5, {150, 198, 250, 16}, nullptr, curve},
        {"staticIntellThickness", 5, {412, 191, 30, 20}, "-1"},
        {"staticIntellB", 5, {412, 146, 30, 20}, "-1"},
        {"staticIntellG", 5, {412, 116, 30, 20}, "-1"},
        {"staticIntellR", 5, {412, 86, 30, 20}, "-1"},
        {"intellGreen", 5, {150, 124, 250, 16}, nullptr, colour},
        {"intellBlue", 5, {150, 154, 250, 16}, nullptr, colour},
        {"intellRed", 5, {150, 94, 250, 16}, nullptr, colour},
        {"Label13", 2, {60, 86, 48, 20}, "Red"},
        {"Label14", 2, {60, 116, 48, 20}, "Green"},
        {"Label15", 2, {60, 146, 48, 20}, "Blue"},
        {"staticGridB", 2, {412, 146, 30, 20}, "-1"},
        {"staticGridG", 2, {412, 116, 30, 20}, "-1"},
        {"staticGridR", 2, {412, 86, 30, 20}, "-1"},
        {"gridGreen", 2, {150, 124, 250, 16}, nullptr, colour},
        {"gridBlue", 2, {150, 154, 250, 16}, nullptr, colour},
        {"gridRed", 2, {150, 94, 250, 16}, nullptr, colour},
        {"staticGridThickness", 2, {412, 191, 30, 20}, "-1"},
        {"gridThickness", 2, {150, 198, 250, 16}, nullptr, grid},
        {"Label16", 5, {60, 191, 84, 20}, "Thickness"},
        {"Label17", 2, {60, 191, 84, 20}, "Thickness"},
        {"Label18", 3, {60, 191, 78, 20}, "Thickness"},
        {"Label19", 4, {60, 191, 78, 20}, "Thickness"},
        {"PushButton1", 0, {332, 244, 80, 20}, "OK"},
        {"PushButton2", 0, {200, 244, 80, 20}, "Cancel"},
        {"PushButton3", 0, {68, 244, 80, 20}, "Defaults"},
    };
    // clang-format on
    QTest::newRow("TabPanel1") << "TabPanel1"
                               << "QTabWidget" << 0 << QRect(20, 20, 440, 212) << QString() << QList<int>();
    for (const Row& row : rows) {
        // The class follows from the row: no text means a slider; text on panel 0 means a button;
        // otherwise a label. For example, PushButton1 gives QPushButton and Label1 gives QLabel.
        const char* className = !row.text ? "QSlider" : row.panel == 0 ? "QPushButton" : "QLabel";
        QTest::newRow(row.name) << row.name << className << row.panel << row.rect
                                << QString::fromUtf8(row.text) << row.range;
    }
}

void TestColourSettings::controls() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(int, panel);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(QList<int>, range);
    // Built but not opened: the controls as their layout leaves them.
    colorsWin w;
    w.show();
    QVERIFY(exposed(&w));
    const QList<QWidget*> found = w.findChildren<QWidget*>(name);
    // Exactly one match also shows that no other widget reuses the name.
    QCOMPARE(found.size(), 1);
    QWidget* control = found.first();
    QVERIFY(control->inherits(qPrintable(className)));
    // Panel n is tab page n-1; panel 0 means the window's content widget.
    QWidget* container = panel == 0 ? w.content() : w.TabPanel1()->widget(panel - 1);
    QCOMPARE(control->parentWidget(), container);

    // Placed at its window rectangle once its page is on show, and shown there.
    if (panel > 0) w.TabPanel1()->setCurrentIndex(panel - 1);
    QCoreApplication::processEvents();
    // Mapping to the content widget gives the position in window coordinates, whatever offsets the
    // tab widget and its page add.
    QCOMPARE(QRect(control->mapTo(w.content(), QPoint(0, 0)), control->size()), rect);
    QVERIFY(control->isVisible());

    if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
        // Only OK is the default button; that is what lets Return and Enter press it in keys().
        QCOMPARE(button->isDefault(), name == u"PushButton1");
    }
    if (auto* slider = qobject_cast<QSlider*>(control)) {
        QCOMPARE(QList<int>({slider->minimum(), slider->maximum(), slider->value()}), range);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->singleStep(), 1);
        QCOMPARE(slider->pageStep(), 20);
        QVERIFY(slider->hasTracking());
        QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    }
}

void TestColourSettings::textsFit() {
    colorsWin* w = openColours();
    QVERIFY(w);
    for (QLabel* label : w->findChildren<QLabel*>()) {
        // A value label's widest text is "255".
        const QString text =
            label->objectName().startsWith(u"static") ? QStringLiteral("255") : label->text();
        QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
    }
    for (QPushButton* button : w->findChildren<QPushButton*>()) {
        const QFontMetrics metrics = button->fontMetrics();
        // A button needs 8 pixels of width and 2 of height beyond its text.
        QVERIFY2(metrics.horizontalAdvance(button->text()) + 8 <= button->width() &&
                     metrics.height() + 2 <= button->height(),
                 qPrintable(button->objectName()));
    }
    // Five tabs fit the panel side by side, without scroll arrows.
    QTabBar* bar = w->TabPanel1()->tabBar();
    // Both the tab bar's preferred width and each tab's right edge must fit inside the panel.
    QVERIFY(bar->sizeHint().width() <= w->TabPanel1()->width());
    for (int i = 0; i < bar->count(); ++i)
        QVERIFY(bar->tabRect(i).right() < w->TabPanel1()->width());
}

// The expected tab order follows how each page's sliders chain together, not their positions on
// screen; Background, for example, goes Red, Blue, Green.
void TestColourSettings::focusOrder_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("sliders");
    QTest::newRow("Background") << 1 << QStringList{"bkgndRed", "bkgndBlue", "bkgndGreen"};
    QTest::newRow("Gridlines") << 2 << QStringList{"gridGreen", "gridBlue", "gridRed", "gridThickness"};
    QTest::newRow("Physical") << 3
                              << QStringList{"fisicoRed", "fisicoBlue", "fisicoGreen", "fisicoThickness"};
    QTest::newRow("Emotional") << 4
                               << QStringList{"emotivoRed", "emotivoBlue", "emotivoGreen",
                                              "emotivoThickness"};
    QTest::newRow("Intellectual") << 5
                                  << QStringList{"intellThickness", "intellGreen", "intellBlue", "intellRed"};
}

void TestColourSettings::focusOrder() {
    QFETCH(int, panel);
    QFETCH(QStringList, sliders);
    colorsWin* w = openColours();
    QVERIFY(w);
    // The window must be active for key clicks to move focus; SETTLED_VERIFY waits for the tab bar
    // to take focus before the first Tab is sent.
    w->activateWindow();
    QVERIFY(active(w));
    QTabWidget* tabs = w->TabPanel1();
    tabs->setCurrentIndex(panel - 1);
    tabs->tabBar()->setFocus();
    SETTLED_VERIFY(tabs->tabBar()->hasFocus());
    QStringList order;
    // Presses Tab once per slider plus four times: through the page's sliders, the three buttons
    // in OK, Cancel, Defaults order, and back to the tab bar, which shows that the cycle closes.
    for (int i = 0; i < sliders.size() + 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The tab bar is recorded as "TabPanel1", so the list can be compared against plain names.
        order << (focus == tabs->tabBar() ? QStringLiteral("TabPanel1") : focus->objectName());
    }
    QCOMPARE(order, sliders + QStringList({"PushButton1", "PushButton2", "PushButton3", "TabPanel1"}));
}

void TestColourSettings::eachSliderMovesItsOwnSetting_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    for (int i = 0; i < settingCount; ++i) {
        const SettingRow& row = settingRows[i];
        // Somewhere else in the range, and a value no other setting holds.
        const int value = row.maximum == 255 ? int(distinctValues[i] + 71) : row.maximum - 1;
        QTest::newRow(row.slider) << i << value;
    }
}

void TestColourSettings::eachSliderMovesItsOwnSetting() {
    QFETCH(int, row);
    QFETCH(int, value);
    // Distinct starting values make a slider that writes the wrong member show up as a mismatch in
    // the full-array comparison.
    setSettings(*app, distinctValues);
    colorsWin* w = openColours();
    QVERIFY(w);
    bioWIn* chart = bioWIn::openInstance();
    // colourLegend is called before the baseline image and swatches are taken, so the later
    // comparisons start from that state.
    chart->colourLegend();
    const QImage before = chart->bioCanvas()->image();
    const QList<QColor> swatchesBefore = swatches(chart);
    const QStringList labelsBefore = labelTexts(w);

    // setValue alone is enough; with tracking on, the change reaches App, the label and the chart
    // without any mouse or key input.
    slider(w, row)->setValue(value);

    std::array<qint64, settingCount> expected = distinctValues;
    expected[row] = value;
    QCOMPARE(settingsOf(*app), expected);
    QStringList labels = labelsBefore;
    labels[row] = QString::number(value);
    QCOMPARE(labelTexts(w), labels);
    // The curve's swatch follows its colour; the others keep theirs.
    QList<QColor> expectedSwatches = swatchesBefore;
    const char* const swatchNames[] = {"coloreFisico", "coloreEmotivo", "coloreIntellettuale"};
    // Only a colour row names a swatch; for a thickness row the pointer is nullptr and all three
    // expected swatches stay as they were.
    for (int i = 0; i < 3; ++i)
        if (settingRows[row].swatch && qstrcmp(settingRows[row].swatch, swatchNames[i]) == 0)
            expectedSwatches[i] = curveColours(*app)[i];
    QCOMPARE(swatches(chart), expectedSwatches);
    // The chart shows the new setting at once.
    QVERIFY(chart->bioCanvas()->image() != before);
    QCOMPARE(chart->bioCanvas()->image(), expectedChart(chart, *app));
}

// triggerAction goes through the slider's action path; each slider is sent to its minimum and then
// its maximum, and the setting and label must follow both times.
void TestColourSettings::sliderEnds() {
    colorsWin* w = openColours();
    QVERIFY(w);
    for (int i = 0; i < settingCount; ++i) {
        for (const auto action : {QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum}) {
            slider(w, i)->triggerAction(action);
            const int end =
                action == QAbstractSlider::SliderToMinimum ? settingRows[i].minimum : settingRows[i].maximum;
            QCOMPARE(app.get()->*settingRows[i].value, end);
            QCOMPARE(valueLabel(w, i)->text(), QString::number(end));
        }
    }
}

void TestColourSettings::loading_data() {
    QTest::addColumn<int>("setting");
    // Values above, at and below the ends of every range: 300 and -5 lie outside all of them, and
    // 0 is the minimum of the colour and grid sliders but below the curve thicknesses' minimum of
    // 1.
    QTest::newRow("above every range") << 300;
    QTest::newRow("0") << 0;
    QTest::newRow("below every range") << -5;
}

void TestColourSettings::loading() {
    QFETCH(int, setting);
    bioWIn* chart = openChart();
    QVERIFY(chart);
    // Every setting gets the same value; with 300, for example, the sliders show 255, 10 or 16
    // while every label reads "300".
    const std::array<qint64, settingCount> settings = [setting] {
        std::array<qint64, settingCount> values{};
        values.fill(setting);
        return values;
    }();
    setSettings(*app, settings);
    // The mark goes on after the chart is open, so any drawing done while the window loads would
    // erase it.
    markChart(chart);
    const QList<QColor> swatchesBefore = swatches(chart);

    // Opening loads every slider and label (within the slider's range on the slider, as it is on the label)
    // and draws nothing; nor does loading the open window again.
    QVERIFY(app->HandleMenu(QStringLiteral("colors")));
    colorsWin* w = colorsWin::openInstance();
    QVERIFY(w);
    // The second round runs after updateCanvas has loaded the already open window again, and it
    // must leave the sliders, labels, settings, chart and swatches just as the first round did.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < settingCount; ++i) {
            QCOMPARE(slider(w, i)->value(),
                     std::clamp(setting, settingRows[i].minimum, settingRows[i].maximum));
            QCOMPARE(valueLabel(w, i)->text(), QString::number(setting));
        }
        QCOMPARE(settingsOf(*app), settings);
        QVERIFY(chartMarked(chart));
        QCOMPARE(swatches(chart), swatchesBefore);
        w->updateCanvas();
    }
}

void TestColourSettings::okKeepsTheChanges() {
    colorsWin* w = openColours();
    QVERIFY(w);
    bioWIn* chart = bioWIn::openInstance();
    // Row 0 is bkgndRed and row 10 is fisicoThickness; the mark comes after these moves, because
    // OK has to keep the changes without drawing again.
    slider(w, 0)->setValue(40);
    slider(w, 10)->setValue(4);
    markChart(chart);
    w->PushButton1()->click();
    QCOMPARE(colorsWin::openInstance(), nullptr);
    QVERIFY(!w->isVisible());
    QCOMPARE(app->bkgndColorR, 40);
    QCOMPARE(app->fisicoThickness, 4);
    QVERIFY(chartMarked(chart)); // nothing left to draw
}

void TestColourSettings::cancelPutsBackTheSettingsAtOpening() {
    setSettings(*app, distinctValues);
    colorsWin* w = openColours();
    QVERIFY(w);
    bioWIn* chart = bioWIn::openInstance();
    chart->colourLegend();
    for (int i = 0; i < settingCount; ++i)
        slider(w, i)->setValue(settingRows[i].maximum == 255 ? 250 : settingRows[i].minimum);
    markChart(chart);

    // Cancel puts back the snapshot taken at opening and redraws the chart and the legend from it,
    // so the mark disappears.
    w->PushButton2()->click();
    QCOMPARE(colorsWin::openInstance(), nullptr);
    QCOMPARE(settingsOf(*app), distinctValues);
    QVERIFY(!chartMarked(chart));
    QCOMPARE(chart->bioCanvas()->image(), expectedChart(chart, *app));
    QCOMPARE(swatches(chart), curveColours(*app)); // the legend shows the curves' colours again
}

// Row 12 (emotivoGreen, default 200) is kept at 90 by OK; the reopened window's snapshot is taken
// at 90, so Cancel undoes row 12 and row 3 (gridRed) back to that state instead of to the
// defaults.
void TestColourSettings::cancelAfterReopeningGoesBackToWhatOkKept() {
    colorsWin* w = openColours();
    QVERIFY(w);
    slider(w, 12)->setValue(90);
    w->PushButton1()->click();
    w = openColours();
    QVERIFY(w);
    QCOMPARE(slider(w, 12)->value(), 90);
    slider(w, 12)->setValue(30);
    slider(w, 3)->setValue(30);
    w->PushButton2()->click();
    std::array<qint64, settingCount> expected = defaultValues;
    expected[12] = 90;
    QCOMPARE(settingsOf(*app), expected);
}

void TestColourSettings::defaults() {
    setSettings(*app, distinctValues);
    // The stored window geometry is set away from its defaults so the test shows that Defaults
    // resets these values as well, while the open chart's frame stays unchanged.
    app->winLeft = 100, app->winTop = 120, app->winWidth = 900, app->winHeight = 600;
    colorsWin* w = openColours();
    QVERIFY(w);
    bioWIn* chart = bioWIn::openInstance();
    chart->colourLegend();
    const QRect frame = chart->geometry();
    // Row 8 (fisicoGreen) is moved in the window first, so the window's own change has to be
    // overwritten too.
    slider(w, 8)->setValue(3);
    markChart(chart);

    w->PushButton3()->click();
    QCOMPARE(colorsWin::openInstance(), nullptr);
    QCOMPARE(settingsOf(*app), defaultValues);
    QCOMPARE(QList<qint64>({app->winTop, app->winLeft, app->winWidth, app->winHeight}),
             QList<qint64>({60, 20, 880, 560}));
    QCOMPARE(chart->geometry(), frame); // the open chart window stays where it is
    QVERIFY(!chartMarked(chart));
    QCOMPARE(chart->bioCanvas()->image(), expectedChart(chart, *app));
    QCOMPARE(swatches(chart), (QList<QColor>{QColor(255, 0, 0), QColor(0, 200, 0), QColor(0, 0, 255)}));

    // The next window starts from the defaults, and its Cancel keeps them.
    w = openColours();
    QVERIFY(w);
    QCOMPARE(labelTexts(w).first(), QStringLiteral("0"));
    slider(w, 0)->setValue(99);
    w->PushButton2()->click();
    QCOMPARE(settingsOf(*app), defaultValues);
}

void TestColourSettings::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Return presses OK") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter presses OK") << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape presses Cancel") << int(Qt::Key_Escape) << false;
}

void TestColourSettings::keys() {
    QFETCH(int, key);
    QFETCH(bool, kept);
    colorsWin* w = openColours();
    QVERIFY(w);
    QSlider* red = slider(w, 0);
    red->setValue(77);
    // The key goes to the slider; Return and Enter reach the default OK button and keep 77, while
    // Escape acts as Cancel and restores bkgndColorR's default of 0.
    QTest::keyClick(red, Qt::Key(key));
    QCOMPARE(colorsWin::openInstance(), nullptr);
    QCOMPARE(app->bkgndColorR, kept ? 77 : 0);
}

void TestColourSettings::titleBarCloseKeepsTheChanges() {
    colorsWin* w = openColours();
    QVERIFY(w);
    slider(w, 16)->setValue(12);
    // close() returning true means the close was accepted; like OK, it keeps the slider's change
    // (row 16, intellGreen).
    QVERIFY(w->close());
    QCOMPARE(colorsWin::openInstance(), nullptr);
    QCOMPARE(app->intellColorG, 12);
}

void TestColourSettings::menuOpensTheChartWhenNoneIsOpen() {
    QCOMPARE(bioWIn::openInstance(), nullptr);
    // The menu item carries Ctrl+K; triggering it with no chart open creates the chart and makes
    // the colour window a separate, window-modal window that is a child of it.
    QAction* item = Menu::instance()->item(QStringLiteral("colors"));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    item->trigger();
    colorsWin* w = colorsWin::openInstance();
    bioWIn* chart = bioWIn::openInstance();
    QVERIFY(w && chart);
    QCOMPARE(w->parentWidget(), chart);
    QVERIFY(w->isWindow());
    QCOMPARE(w->windowModality(), Qt::WindowModal);
    QVERIFY(w->isVisible() && chart->isVisible());
    // These texts are defaultValues written as numbers, which shows the window loads App's
    // settings when it opens.
    QCOMPARE(labelTexts(w), QStringList({"0", "0", "0", "128", "128", "128", "1", "255", "0", "0", "10", "0",
                                         "200", "0", "10", "0", "0", "255", "10"}));
}

void TestColourSettings::menuUsesTheOpenChart() {
    bioWIn* chart = openChart();
    QVERIFY(chart);
    // Calls the menu action directly; with a chart already open it reuses that chart as the
    // window's parent instead of making another.
    QVERIFY(app->colors_Action());
    QCOMPARE(bioWIn::openInstance(), chart);
    QCOMPARE(colorsWin::openInstance()->parentWidget(), chart);
}

void TestColourSettings::menuOnAnOpenWindowOnlyBringsItToTheFront() {
    colorsWin* w = openColours();
    QVERIFY(w);
    slider(w, 0)->setValue(50);
    // Because this change is not loaded, the green slider and label still show the default 0;
    // Cancel then restores the snapshot from the first opening, which also puts bkgndColorG back
    // to 0.
    app->bkgndColorG = 60; // changed behind the window's back: the menu does not load it
    QVERIFY(app->colors_Action());
    QCOMPARE(colorsWin::openInstance(), w);
    QCOMPARE(slider(w, 1)->value(), 0);
    QCOMPARE(valueLabel(w, 1)->text(), QStringLiteral("0"));
    w->PushButton2()->click(); // back to the settings at the first opening
    QCOMPARE(settingsOf(*app), defaultValues);
}

void TestColourSettings::paletteButtonReloadsButKeepsTheSnapshot() {
    bioWIn* chart = openChart();
    QVERIFY(chart);
    // The chart's palette button opens the colour window as a window-modal child of the chart;
    // label 7 is fisicoRed, whose default is 255.
    QTest::mouseClick(chart->BevelButton1(), Qt::LeftButton);
    colorsWin* w = colorsWin::openInstance();
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), chart);
    QCOMPARE(w->windowModality(), Qt::WindowModal);
    QCOMPARE(labelTexts(w)[7], QStringLiteral("255"));

    slider(w, 0)->setValue(50);
    app->bkgndColorG = 60;
    // Called directly because a window-modal child blocks mouse input to its parent; this reloads
    // the open window, which now shows 60, but Cancel still returns to the snapshot from the first
    // opening.
    chart->BevelButton1_Action(); // the button of a chart under an open colour window
    QCOMPARE(colorsWin::openInstance(), w);
    QCOMPARE(slider(w, 1)->value(), 60);
    QCOMPARE(valueLabel(w, 1)->text(), QStringLiteral("60"));
    w->PushButton2()->click();
    QCOMPARE(settingsOf(*app), defaultValues);
}

QTEST_MAIN(TestColourSettings)
#include "tst_colour_settings.moc"
