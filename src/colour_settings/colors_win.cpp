#include "colour_settings/colors_win.h"

#include "app/app.h"
#include "app/menu.h"
#include "chart/bio_win.h"
#include "toolkit/text_functions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

namespace {

struct Range {
    int minimum, maximum, initial;
};
constexpr Range Colour{0, 255, 128};
constexpr Range CurveThickness{1, 16, 3};
constexpr Range GridThickness{0, 10, 1};

constexpr int NoSwatch = 0;

// One row per setting: its slider, value label, place in App and in the snapshot, the curve (by period)
// whose legend swatch shows it, and the slider's range. Everything that moves a setting goes through this
// table, in this order, so no slider can feed another's setting.
struct Setting {
    const char* slider;
    const char* label;
    qint64 App::*value;
    qint64 colorsWin::*copy;
    int swatch;
    Range range;
    void (colorsWin::*handler)(QSlider*);
};

// clang-format off
const Setting settings[] = {
    {"bkgndRed", "staticBkgndR", &App::bkgndColorR, &colorsWin::bkR, NoSwatch, Colour,
     &colorsWin::bkgndRed_ValueChanged},
    {"bkgndGreen", "staticBkgndG", &App::bkgndColorG, &colorsWin::bkG, NoSwatch, Colour,
     &colorsWin::bkgndGreen_ValueChanged},
    {"bkgndBlue", "staticBkgndB", &App::bkgndColorB, &colorsWin::bkB, NoSwatch, Colour,
     &colorsWin::bkgndBlue_ValueChanged},
    {"gridRed", "staticGridR", &App::gridColorR, &colorsWin::gR, NoSwatch, Colour,
     &colorsWin::gridRed_ValueChanged},
    {"gridGreen", "staticGridG", &App::gridColorG, &colorsWin::gG, NoSwatch, Colour,
     &colorsWin::gridGreen_ValueChanged},
    {"gridBlue", "staticGridB", &App::gridColorB, &colorsWin::gB, NoSwatch, Colour,
     &colorsWin::gridBlue_ValueChanged},
    {"gridThickness", "staticGridThickness", &App::gridThickness, &colorsWin::gT, NoSwatch, GridThickness,
     &colorsWin::gridThickness_ValueChanged},
    {"fisicoRed", "staticFisicoR", &App::fisicoColorR, &colorsWin::fR, 23, Colour,
     &colorsWin::fisicoRed_ValueChanged},
    {"fisicoGreen", "staticFisicoG", &App::fisicoColorG, &colorsWin::fG, 23, Colour,
     &colorsWin::fisicoGreen_ValueChanged},
    {"fisicoBlue", "staticFisicoB", &App::fisicoColorB, &colorsWin::fB, 23, Colour,
     &colorsWin::fisicoBlue_ValueChanged},
    {"fisicoThickness", "staticFisicoThickness", &App::fisicoThickness, &colorsWin::fT, NoSwatch,
     CurveThickness, &colorsWin::fisicoThickness_ValueChanged},
    {"emotivoRed", "staticEmotivoR", &App::emotivoColorR, &colorsWin::eR, 28, Colour,
     &colorsWin::emotivoRed_ValueChanged},
    {"emotivoGreen", "staticEmotivoG", &App::emotivoColorG, &colorsWin::eG, 28, Colour,
     &colorsWin::emotivoGreen_ValueChanged},
    {"emotivoBlue", "staticEmotivoB", &App::emotivoColorB, &colorsWin::eB, 28, Colour,
     &colorsWin::emotivoBlue_ValueChanged},
    {"emotivoThickness", "staticEmotivoThickness", &App::emotivoThickness, &colorsWin::eT, NoSwatch,
     CurveThickness, &colorsWin::emotivoThickness_ValueChanged},
    {"intellRed", "staticIntellR", &App::intellColorR, &colorsWin::iR, 33, Colour,
     &colorsWin::intellRed_ValueChanged},
    {"intellGreen", "staticIntellG", &App::intellColorG, &colorsWin::iG, 33, Colour,
     &colorsWin::intellGreen_ValueChanged},
    {"intellBlue", "staticIntellB", &App::intellColorB, &colorsWin::iB, 33, Colour,
     &colorsWin::intellBlue_ValueChanged},
    {"intellThickness", "staticIntellThickness", &App::intellThickness, &colorsWin::iT, NoSwatch,
     CurveThickness, &colorsWin::intellThickness_ValueChanged},
};
// clang-format on

const Setting* settingOf(const QSlider* slider) {
    for (const Setting& row : settings)
        if (slider->objectName() == QLatin1String(row.slider)) return &row;
    return nullptr;
}

} // namespace

colorsWin::colorsWin() : Window(480, 277) {
    setObjectName(QStringLiteral("colorsWin"));
    setWindowTitle(QStringLiteral("Orvanta: Colors"));
    // A dialog to the window manager, so that it keeps the window above the chart window it belongs to.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setContentSizeLimits(QSize(480, 277), QSize(480, 277));
    CreateControls();

    for (const Setting& row : settings) {
        QSlider* slider = find<QSlider>(row.slider);
        // The range first: Qt's default 0-99 would cut the starting value.
        slider->setRange(row.range.minimum, row.range.maximum);
        slider->setValue(row.range.initial);
        slider->setSingleStep(1);
        slider->setPageStep(20);
        slider->setTracking(true);
        slider->setTickPosition(QSlider::NoTicks);
    }
    setDefaultButton(PushButton1());
    // Handlers only now, so that the starting values run none of them.
    connectHandlers();
    Menu::instance()->addShortcutsTo(this);
}

void colorsWin::connectHandlers() {
    connect(TabPanel1(), &QTabWidget::currentChanged, this, &colorsWin::TabPanel1_Change);
    for (const Setting& row : settings) {
        QSlider* slider = find<QSlider>(row.slider);
        connect(slider, &QSlider::valueChanged, this,
                [this, slider, handler = row.handler] { (this->*handler)(slider); });
    }
    connect(PushButton1(), &QPushButton::clicked, this, &colorsWin::PushButton1_Action);
    connect(PushButton2(), &QPushButton::clicked, this, &colorsWin::PushButton2_Action);
    connect(PushButton3(), &QPushButton::clicked, this, &colorsWin::PushButton3_Action);
}

void colorsWin::TabPanel1_Change(int) {}

void colorsWin::settingChanged(QSlider* slider) {
    App* app = App::instance();
    const Setting* row = settingOf(slider);
    if (!app || !row) return;
    app->*row->value = slider->value();
    find<QLabel>(row->label)->setText(Str(slider->value()));
    if (row->swatch != NoSwatch) bioWIn::instance()->colourSwatch(row->swatch);
    redrawChart();
}

void colorsWin::redrawChart() {
    bioWIn* chart = bioWIn::instance();
    chart->drawGrid();
    chart->drawBio();
}

void colorsWin::PushButton1_Action() {
    close();
}

void colorsWin::PushButton2_Action() {
    App* app = App::instance();
    if (!app) return;
    for (const Setting& row : settings)
        app->*row.value = this->*row.copy;
    // The legend follows the restored colours too, or it would show colours no curve has any more.
    bioWIn::instance()->colourLegend();
    redrawChart();
    close();
}

void colorsWin::PushButton3_Action() {
    App* app = App::instance();
    if (!app) return;
    app->setDefaults(); // the chart's saved frame as well; the open chart window stays where it is
    bioWIn::instance()->colourLegend();
    redrawChart();
    close();
}

void colorsWin::Event_Open() {
    updateCanvas();
    const App* app = App::instance();
    if (!app) return;
    for (const Setting& row : settings)
        this->*row.copy = app->*row.value;
}

void colorsWin::updateCanvas() {
    const App* app = App::instance();
    if (!app) return;
    for (const Setting& row : settings) {
        // Loading draws nothing and writes nothing back: a setting beyond the slider's ends (from an edited
        // preferences file) shows at the nearest end and stays as it is in App and on its label.
        QSlider* slider = find<QSlider>(row.slider);
        const QSignalBlocker quiet(slider);
        slider->setValue(
            static_cast<int>(std::clamp<qint64>(app->*row.value, row.range.minimum, row.range.maximum)));
        find<QLabel>(row.label)->setText(Str(app->*row.value));
    }
}

void colorsWin::keyPressEvent(QKeyEvent* event) {
    // Return and Enter press "OK" as the window's default button.
    if (event->key() == Qt::Key_Escape) {
        PushButton2()->click();
        return;
    }
    Window::keyPressEvent(event);
}
