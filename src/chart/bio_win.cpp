#include "chart/bio_win.h"

#include "app/app.h"
#include "app/menu.h"
#include "app/pictures.h"
#include "chart/chart_drawing.h"
#include "colour_settings/colors_win.h"
#include "main_window/age_in_days.h"
#include "toolkit/canvas.h"
#include "toolkit/dates.h"
#include "toolkit/text_functions.h"
#include "toolkit/window_frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int R = LockRight;
constexpr int B = LockBottom;
constexpr int L = LockLeft;

// What the person's labels show while there is no birth date to chart.
constexpr char noName[] = "Unknown user name";
constexpr char noBirthDate[] = "Date of birth";

// In the order they are created: later ones lie on top, so the hot zones cover the arrows picture.
// clang-format off
const ControlSpec controlTable[] = {
    {"Rectangle4", ControlKind::Rectangle, {717, 504, 50, 50}, R | B},
    {"arrowsCanvas", ControlKind::Canvas, {718, 505, 48, 48}, R | B},
    {"CanvasNext", ControlKind::Canvas, {750, 524, 16, 16}, R | B},
    {"CanvasPrev", ControlKind::Canvas, {718, 524, 18, 15}, R | B},
    {"CanvasUp", ControlKind::Canvas, {736, 504, 16, 21}, R | B},
    {"CanvasDown", ControlKind::Canvas, {736, 537, 16, 17}, R | B},
    {"Rectangle3", ControlKind::Rectangle, {576, 504, 128, 50}, R | B},
    {"coloreIntellettuale", ControlKind::Rectangle, {585, 540, 45, 8}, R | B},
    {"coloreEmotivo", ControlKind::Rectangle, {585, 526, 45, 8}, R | B},
    {"coloreFisico", ControlKind::Rectangle, {585, 511, 45, 8}, R | B},
    {"StaticYearOfBirth1", ControlKind::Label, {636, 510, 60, 10}, R | B, "Physical", 10, true},
    {"StaticYearOfBirth11", ControlKind::Label, {636, 524, 60, 10}, R | B, "Emotionl", 10, true},
    {"StaticYearOfBirth111", ControlKind::Label, {636, 538, 60, 10}, R | B, "Intellectual", 10, true},
    {"Rectangle2", ControlKind::Rectangle, {323, 504, 241, 50}, L | R | B},
    {"bioGraphDate", ControlKind::Label, {331, 516, 223, 27}, L | R | B, "calendar...", 14, true, true, true,
     Align::Center},
    {"Rectangle1", ControlKind::Rectangle, {18, 504, 293, 50}, L | B},
    {"name", ControlKind::Label, {27, 511, 275, 20}, L | B, noName, 0, true},
    {"birth", ControlKind::Label, {27, 529, 262, 20}, L | B, noBirthDate},
    {"bioCanvas", ControlKind::Canvas, {0, -2, 839, 500}, LockAll},
    {"StaticMonthOfBirth", ControlKind::Label, {155, 541, 21, 20}, L | B, "00", 0, false, false},
    {"StaticDayOfBirth", ControlKind::Label, {135, 541, 21, 20}, L | B, "00", 0, false, false},
    {"StaticYearOfBirth", ControlKind::Label, {175, 541, 39, 20}, L | B, "0000", 0, false, false},
    {"StaticYearOfCalc", ControlKind::Label, {54, 541, 39, 20}, L | B, "0000", 0, false, false},
    {"StaticMonthOfCalc", ControlKind::Label, {34, 543, 21, 20}, L | B, "00", 0, false, false},
    {"StaticDayOfCalc", ControlKind::Label, {10, 543, 21, 20}, L | B, "00", 0, false, false},
    {"StaticDaysInMonth", ControlKind::Label, {102, 541, 21, 20}, L | B, "00", 0, false, false},
    {"BevelButton1", ControlKind::BevelButton, {776, 504, 51, 50}, R | B},
};
// clang-format on

// The characters the chart's key handling knows the arrow keys by.
QString keyText(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return event.text();
    }
}

// Every screen's free area, the primary screen's first.
QList<QRect> screenAreas() {
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas << screen->availableGeometry();
    }
    return areas;
}

// What the window manager puts around this program's windows, as around one already on the screen: a window
// about to open has none yet. None before any window shows.
QMargins decorationsOf(const QWidget* opening) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != opening && window->isVisible() && window->windowType() == Qt::Window &&
            window->windowHandle())
            return window->windowHandle()->frameMargins();
    }
    return {};
}

// The steps go on through year 0 as through any other, and stop only where dates end, so that every chart
// date they make can be counted.
bool yearHasDates(qint64 year) {
    return makeDate(year, 1, 1).isValid();
}

} // namespace

bioWIn::bioWIn() : Window(839, 560) {
    setObjectName(QStringLiteral("bioWIn"));
    setWindowTitle(QStringLiteral("Orvanta"));
    setContentSizeLimits(QSize(780, 480), QSize(32000, 32000));

    const QList<QWidget*> controls = addControls(controlTable);
    // Nothing here takes the keyboard, so the arrow keys always reach the chart.
    for (QWidget* control : controls)
        control->setFocusPolicy(Qt::NoFocus);

    control<RectangleControl>("Rectangle4")->setBorderColors(QColor(95, 100, 92), QColor(41, 41, 41));
    for (const char* panel :
         {"Rectangle3", "coloreIntellettuale", "coloreEmotivo", "coloreFisico", "Rectangle2", "Rectangle1"})
        control<RectangleControl>(panel)->setBorderColor(QColor(0, 0, 0));
    for (const char* panel : {"Rectangle4", "Rectangle3", "coloreIntellettuale", "coloreEmotivo",
                              "coloreFisico", "Rectangle2", "Rectangle1"})
        control<RectangleControl>(panel)->setFillColor(QColor(255, 255, 255));

    for (const char* legend : {"StaticYearOfBirth1", "StaticYearOfBirth11", "StaticYearOfBirth111"}) {
        QLabel* label = control<QLabel>(legend);
        setTextColor(label, QColor(95, 100, 92));
        // A narrower face, so that "Intellectual" fits its 60 pixels in bold.
        QFont font = label->font();
        font.setStretch(QFont::Condensed);
        label->setFont(font);
    }
    setTextColor(bioGraphDate(), QColor(95, 100, 92));
    setTextColor(name(), QColor(41, 41, 41));
    setTextColor(birth(), QColor(0, 0, 0));

    arrowsCanvas()->setBackdrop(arrows());
    QToolButton* palette = BevelButton1();
    palette->setIcon(QIcon(colorPalette()));
    palette->setIconSize(QSize(40, 40));

    bioCanvas()->setPersistent(true);
    connect(bioCanvas(), &Canvas::Paint, this, [this](Graphics&) { bioCanvas_Paint(); });

    struct Zone {
        const char* name;
        void (bioWIn::*enter)();
        void (bioWIn::*exit)();
        bool (bioWIn::*down)();
        void (bioWIn::*up)();
    };
    const Zone zones[] = {
        {"CanvasNext", &bioWIn::CanvasNext_MouseEnter, &bioWIn::CanvasNext_MouseExit,
         &bioWIn::CanvasNext_MouseDown, &bioWIn::CanvasNext_MouseUp},
        {"CanvasPrev", &bioWIn::CanvasPrev_MouseEnter, &bioWIn::CanvasPrev_MouseExit,
         &bioWIn::CanvasPrev_MouseDown, &bioWIn::CanvasPrev_MouseUp},
        {"CanvasUp", &bioWIn::CanvasUp_MouseEnter, &bioWIn::CanvasUp_MouseExit, &bioWIn::CanvasUp_MouseDown,
         &bioWIn::CanvasUp_MouseUp},
        {"CanvasDown", &bioWIn::CanvasDown_MouseEnter, &bioWIn::CanvasDown_MouseExit,
         &bioWIn::CanvasDown_MouseDown, &bioWIn::CanvasDown_MouseUp},
    };
    for (const Zone& zone : zones) {
        Canvas* canvas = control<Canvas>(zone.name);
        connect(canvas, &Canvas::MouseEnter, this, zone.enter);
        connect(canvas, &Canvas::MouseExit, this, zone.exit);
        connect(canvas, &Canvas::MouseDown, this, [this, down = zone.down] { (this->*down)(); });
        connect(canvas, &Canvas::MouseUp, this, zone.up);
    }
    connect(palette, &QToolButton::clicked, this, &bioWIn::BevelButton1_Action);

    Menu::instance()->addShortcutsTo(this);
}

Canvas* bioWIn::bioCanvas() const {
    return control<Canvas>("bioCanvas");
}
Canvas* bioWIn::arrowsCanvas() const {
    return control<Canvas>("arrowsCanvas");
}
QLabel* bioWIn::bioGraphDate() const {
    return control<QLabel>("bioGraphDate");
}
QLabel* bioWIn::name() const {
    return control<QLabel>("name");
}
QLabel* bioWIn::birth() const {
    return control<QLabel>("birth");
}
QLabel* bioWIn::StaticDayOfBirth() const {
    return control<QLabel>("StaticDayOfBirth");
}
QLabel* bioWIn::StaticMonthOfBirth() const {
    return control<QLabel>("StaticMonthOfBirth");
}
QLabel* bioWIn::StaticYearOfBirth() const {
    return control<QLabel>("StaticYearOfBirth");
}
QLabel* bioWIn::StaticDayOfCalc() const {
    return control<QLabel>("StaticDayOfCalc");
}
QLabel* bioWIn::StaticMonthOfCalc() const {
    return control<QLabel>("StaticMonthOfCalc");
}
QLabel* bioWIn::StaticYearOfCalc() const {
    return control<QLabel>("StaticYearOfCalc");
}
QLabel* bioWIn::StaticDaysInMonth() const {
    return control<QLabel>("StaticDaysInMonth");
}
RectangleControl* bioWIn::coloreFisico() const {
    return control<RectangleControl>("coloreFisico");
}
RectangleControl* bioWIn::coloreEmotivo() const {
    return control<RectangleControl>("coloreEmotivo");
}
RectangleControl* bioWIn::coloreIntellettuale() const {
    return control<RectangleControl>("coloreIntellettuale");
}
QToolButton* bioWIn::BevelButton1() const {
    return control<QToolButton>("BevelButton1");
}

void bioWIn::showArrows(const QPixmap& picture) {
    arrowsCanvas()->setBackdrop(picture);
}

void bioWIn::CanvasNext_MouseEnter() {
    showArrows(arrowsNext());
}
void bioWIn::CanvasNext_MouseExit() {
    showArrows(arrows());
}
bool bioWIn::CanvasNext_MouseDown() {
    nextMonth();
    return false;
}
void bioWIn::CanvasNext_MouseUp() {
    showArrows(arrows());
}

void bioWIn::CanvasPrev_MouseEnter() {
    showArrows(arrowsPrev());
}
void bioWIn::CanvasPrev_MouseExit() {
    showArrows(arrows());
}
bool bioWIn::CanvasPrev_MouseDown() {
    prevMonth();
    return false;
}
void bioWIn::CanvasPrev_MouseUp() {
    showArrows(arrows());
}

void bioWIn::CanvasUp_MouseEnter() {
    showArrows(arrowsUp());
}
void bioWIn::CanvasUp_MouseExit() {
    showArrows(arrows());
}
bool bioWIn::CanvasUp_MouseDown() {
    nextYear();
    return false;
}
void bioWIn::CanvasUp_MouseUp() {
    showArrows(arrows());
}

void bioWIn::CanvasDown_MouseEnter() {
    showArrows(arrowsDown());
}
void bioWIn::CanvasDown_MouseExit() {
    showArrows(arrows());
}
bool bioWIn::CanvasDown_MouseDown() {
    prevYear();
    return false;
}
void bioWIn::CanvasDown_MouseUp() {
    showArrows(arrows());
}

void bioWIn::bioCanvas_Paint() {
    redraw();
}

void bioWIn::BevelButton1_Action() {
    colorsWin::instance()->ShowWithin(this);
    colorsWin::instance()->updateCanvas();
}

bool bioWIn::Event_KeyDown(const QString& key) {
    if (key == QStringLiteral("w")) close();
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 29) nextMonth();
    if (code == 28) prevMonth();
    if (code == 30) nextYear();
    if (code == 31) prevYear();
    return false;
}

void bioWIn::Event_Open() {
    if (const App* app = App::instance()) {
        // All four are read before any is applied, so that nothing Qt reports in between overwrites them.
        const StoredFrame stored{app->winLeft, app->winTop, app->winWidth, app->winHeight};
        // A frame from a larger monitor, or a hand-edited one, would give the window and its chart image a
        // size of gigabytes; the window opens whole on its screen instead. One whole on the screens, perhaps
        // across two monitors, is kept.
        setGeometry(frameOnScreens(stored, screenAreas(), decorationsOf(this), minimumSize()));
    }
    frameApplied_ = true;
}

void bioWIn::Event_Resized() {
    storeFrame();
}

void bioWIn::Event_Moved() {
    storeFrame();
}

void bioWIn::storeFrame() {
    App* app = App::instance();
    if (!app) return;
    const QRect frame = geometry();
    app->winTop = frame.top();
    app->winLeft = frame.left();
    app->winWidth = frame.width();
    app->winHeight = frame.height();
}

void bioWIn::keyPressEvent(QKeyEvent* event) {
    Event_KeyDown(keyText(*event));
    Window::keyPressEvent(event);
}

void bioWIn::moveEvent(QMoveEvent* event) {
    Window::moveEvent(event);
    if (frameApplied_) Event_Moved();
}

void bioWIn::resizeEvent(QResizeEvent* event) {
    Window::resizeEvent(event);
    if (frameApplied_) Event_Resized();
}

void bioWIn::colourSwatch(int period) {
    const App* app = App::instance();
    if (!app) return;
    RectangleControl* swatch = period == 23   ? coloreFisico()
                               : period == 28 ? coloreEmotivo()
                                              : coloreIntellettuale();
    swatch->setFillColor(chart::curveColour(*app, period));
}

void bioWIn::colourLegend() {
    colourSwatch(23);
    colourSwatch(28);
    colourSwatch(33);
}

int bioWIn::howManyDays() const {
    const App* app = App::instance();
    return app ? chart::howManyDays(app->monthOfCalc, app->yearOfCalc) : 0;
}

void bioWIn::drawGrid() {
    App* app = App::instance();
    if (!app) return;
    Canvas* canvas = bioCanvas();
    chart::drawGrid(canvas->graphics(), canvas->width(), canvas->height(), *app);
    // The person is taken from App at every redraw, as the curves are: a step or a colour change after another
    // person was picked in the main window draws, and names, that person.
    showPerson();
    bioGraphDate()->setText(chart::caption(*app));
    StaticDayOfCalc()->setText(Str(app->dayOfCalc));
    StaticMonthOfCalc()->setText(Str(app->monthOfCalc));
    StaticYearOfCalc()->setText(Str(app->yearOfCalc));
    StaticDaysInMonth()->setText(Str(app->maxDaysInMonth));
}

void bioWIn::showPerson() {
    const App& app = *App::instance();
    StaticDayOfBirth()->setText(Str(app.dayOfBirth));
    StaticMonthOfBirth()->setText(Str(app.monthOfBirth));
    StaticYearOfBirth()->setText(Str(app.yearOfBirth));
    // A person without a birth date has no curves, so the chart names no one.
    if (app.dayOfBirth == 0) {
        name()->setText(QString::fromLatin1(noName));
        birth()->setText(QString::fromLatin1(noBirthDate));
        return;
    }
    // The label's width and font are fixed, so the name is cut here: one wider than the label would be clipped
    // at the right, which is a right-to-left name's beginning. It is one run, as on the printed page, so that a
    // right-to-left name reads first name, then last name, in its own direction.
    QLabel* label = name();
    label->setText(fittedName(app.bioName + u' ' + app.bioNameLast, QFontMetricsF(label->font(), label),
                              label->contentsRect().width()));
    birth()->setText(longDate(birthDateOf(app)));
}

void bioWIn::drawBorder() {
    Canvas* canvas = bioCanvas();
    chart::drawBorder(canvas->graphics(), canvas->width(), canvas->height());
}

void bioWIn::drawB(int period) {
    const App* app = App::instance();
    if (!app) return;
    Canvas* canvas = bioCanvas();
    chart::drawB(canvas->graphics(), canvas->width(), canvas->height(), *app, period);
}

void bioWIn::drawBio() {
    App* app = App::instance();
    if (!app || app->dayOfBirth == 0) return;
    // Counted at every redraw, not only at a step: the main window may have moved the chart date since, to one
    // before the birth date, for which it keeps no count.
    app->daysOfLife = daysFromBirthToChart(*app);
    drawB(23);
    drawB(28);
    drawB(33);
}

void bioWIn::nextMonth() {
    App* app = App::instance();
    if (!app) return;
    const bool december = app->monthOfCalc > 11;
    if (!yearHasDates(app->yearOfCalc + (december ? 1 : 0))) return;
    if (!december) {
        ++app->monthOfCalc;
    } else {
        app->monthOfCalc = 1;
        ++app->yearOfCalc;
    }
    app->dayOfCalc = 1;
    redraw();
}

void bioWIn::prevMonth() {
    App* app = App::instance();
    if (!app) return;
    const bool january = app->monthOfCalc < 2;
    if (!yearHasDates(app->yearOfCalc - (january ? 1 : 0))) return;
    if (!january) {
        --app->monthOfCalc;
    } else {
        app->monthOfCalc = 12;
        --app->yearOfCalc;
    }
    app->dayOfCalc = 1;
    redraw();
}

void bioWIn::nextYear() {
    App* app = App::instance();
    if (!app || !yearHasDates(app->yearOfCalc + 1)) return;
    ++app->yearOfCalc;
    redraw();
}

void bioWIn::prevYear() {
    App* app = App::instance();
    if (!app || !yearHasDates(app->yearOfCalc - 1)) return;
    --app->yearOfCalc;
    redraw();
}

void bioWIn::redraw() {
    drawGrid();
    drawBio();
}
