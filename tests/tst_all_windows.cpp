// Every window of the program, checked alike: every text fits its control in every state the window can
// show, and at every size from the window's smallest to its largest no control covers another, leaves the
// group box (or panel) it lies in or leaves the window. A new window joins by one line in the table
// `windows` below: its name and how the program opens it, and the states it can be put in if any.
#include "app/app.h"
#include "app/startup.h"
#include "chart/bio_win.h"
#include "colour_settings/colors_win.h"
#include "date_picker/calendar.h"
#include "info_windows/about_win.h"
#include "info_windows/help_win.h"
#include "main_window/data_win.h"
#include "test_support.h"
#include "toolkit/seams.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// A state a window can be put in, beyond the one it opens in.
struct State {
    const char* name;
    std::function<void(QWidget* window)> enter;
};

struct WindowEntry {
    const char* name;
    std::function<QWidget*()> open; // opens the window as the program does and returns it
    std::function<QList<State>()> states = [] { return QList<State>(); };
};

// ---- States ----

// The widest long date of the date picker's years, in a control's font: every weekday, month and day. Each
// font is measured on every day once, for all the rows that pick the widest dates.
QDate widestLongDate(const QFont& font) {
    static QHash<QString, QDate> widestOf; // by the font's key
    QDate& widest = widestOf[font.key()];
    if (widest.isValid()) return widest;
    const QFontMetrics metrics(font);
    int widestWidth = -1;
    for (QDate date(FirstPickerYear, 1, 1); date.year() <= LastPickerYear; date = date.addDays(1)) {
        const int width = metrics.horizontalAdvance(QLocale().toString(date, QLocale::LongFormat));
        if (width > widestWidth) {
            widestWidth = width;
            widest = date;
        }
    }
    return widest;
}

// Picks the widest dates in the main window: as birth date and as chart date, the chart date the later.
void pickWidestDates(dataWIn* window) {
    const QDate birth = widestLongDate(window->birthDateLong()->font());
    const QDate chart = widestLongDate(window->bioDateLong()->font());
    window->pickDate = [birth, chart, first = true](const QDate&, QWidget*) mutable {
        const QDate date = first ? std::min(birth, chart) : std::max(birth, chart);
        first = false;
        return std::optional<QDate>(date);
    };
    window->birthCalendar()->click();
    window->boCalendar()->click();
}

QList<State> mainWindowStates() {
    const auto main = [](QWidget* w) { return static_cast<dataWIn*>(w); };
    return {
        {"widest dates", [main](QWidget* w) { pickWidestDates(main(w)); }},
        {"date range error", [main](QWidget* w) { main(w)->updateDateFld(-1); }},
        {"one day old", [main](QWidget* w) { main(w)->updateDateFld(1); }},
        // Year 1 to the picker's last year is fewer days than this.
        {"oldest", [main](QWidget* w) { main(w)->updateDateFld(999999); }},
    };
}

QList<State> chartWindowStates() {
    return {{"charted from the main window with the widest dates", [](QWidget*) {
                 dataWIn* main = dataWIn::instance();
                 pickWidestDates(main);
                 main->bioName()->setText(QStringLiteral("Ann"));
                 main->bioLastName()->setText(QStringLiteral("Lee"));
                 main->goBtn()->click();
             }}};
}

QList<State> pickerStates() {
    return {{"a month on all its day buttons", [](QWidget* w) {
                 seams().today = [] { return QDate(2025, 3, 15); }; // 31 days from a Saturday
                 static_cast<Calendar*>(w)->PushButton3()->click();
             }}};
}

QList<State> colourStates() {
    QList<State> states;
    static const char* const tabs[] = {"Gridlines", "Physical", "Emotional", "Intellectual"};
    for (int page = 1; page <= 4; ++page)
        states.append({tabs[page - 1], [page](QWidget* w) {
                           static_cast<colorsWin*>(w)->TabPanel1()->setCurrentIndex(page);
                       }});
    return states;
}

// ---- The windows of the program ----

// For example {"colorsWin", [] { return colorsWin::instance(); }}.
const WindowEntry windows[] = {
    {"dataWIn", [] { return dataWIn::instance(); }, mainWindowStates},
    {"bioWIn", [] { return bioWIn::instance(); }, chartWindowStates},
    {"Calendar",
     [] {
         auto* picker = new Calendar();
         picker->setAttribute(Qt::WA_DeleteOnClose);
         picker->show();
         return picker;
     },
     pickerStates},
    {"colorsWin",
     []() -> QWidget* {
         App::instance()->colors_Action();
         return colorsWin::openInstance();
     },
     colourStates},
    {"aboutWin", [] { return aboutWin::instance(); }},
    {"helpWIn", [] { return helpWIn::instance(); }},
};

// ---- Controls ----

QWidget* contentOf(QWidget* window) {
    auto* main = qobject_cast<QMainWindow*>(window);
    return main && main->centralWidget() ? main->centralWidget() : window;
}

// The window's controls: its named widgets (Qt's own inner parts have no name or a "qt_" one).
QList<QWidget*> controlsOf(QWidget* window) {
    QList<QWidget*> controls;
    QWidget* content = contentOf(window);
    for (QWidget* widget : content->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || widget->isWindow()) continue;
        controls << widget;
    }
    return controls;
}

QString nameOf(const QWidget* control) {
    const QVariant text = control->property("text");
    const QString shown = text.isValid() ? text.toString() : control->property("title").toString();
    return control->objectName() + QStringLiteral(" \"") + shown + u'"';
}

// ---- Text that fits ----

// Qt draws a text in a room by the box its lines take (advance by line height) placed by the alignment; when
// that box does not fit the room it clips the drawing to the room. What shows is the glyphs' ink, which may
// reach past the box, and never past the control. widget is the control's own rectangle.
QString cut(QString text, const QFont& font, const QRect& room, Qt::Alignment align,
            const QRect& widget) {
    // Line breaks at the end carry no ink.
    while (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty()) return {};
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(QRectF(room), int(align), text);
    const bool clipped = !QRectF(room).contains(box);
    const bool oneLine = !text.contains(u'\n');
    bool shows = !clipped || oneLine;
    if (shows && oneLine) {
        // The tight box comes rounded out to whole pixels: a glyph that starts a hair left of its origin
        // ("T") reads as a whole pixel out.
        const QRectF ink =
            metrics.tightBoundingRect(text).translated(box.left(), box.top() + metrics.ascent());
        const QRectF limit = QRectF(clipped ? room : widget).adjusted(-1, -1, 1, 1);
        shows = limit.contains(ink);
    }
    if (shows) return {};
    return QStringLiteral("\"%1\" needs %2 x %3 in %4 x %5")
        .arg(text)
        .arg(box.width())
        .arg(box.height())
        .arg(room.width())
        .arg(room.height());
}

QString labelCut(QLabel* label) {
    if (label->text().isEmpty()) return {};
    const QString text = Qt::mightBeRichText(label->text())
                             ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                             : label->text();
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label->wordWrap()) {
        const QRect needed =
            label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
        return room.contains(needed) ? QString()
                                     : QStringLiteral("\"%1\" does not wrap into its room").arg(text);
    }
    return cut(text, label->font(), room, label->alignment(), label->rect());
}

QString buttonCut(QAbstractButton* button) {
    if (button->text().isEmpty()) return {};
    QStyle* style = button->style();
    QRect room;
    Qt::Alignment align = Qt::AlignCenter;
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.subControls = QStyle::SC_ToolButton;
        option.text = tool->text();
        option.icon = tool->icon();
        option.iconSize = tool->iconSize();
        option.toolButtonStyle = tool->toolButtonStyle();
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, tool);
        room = style->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, tool)
                   .adjusted(frame, frame, -frame, -frame);
    } else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<QCheckBox*>(button);
        room = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                     &option, button);
        align = Qt::AlignLeft | Qt::AlignVCenter;
    } else {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return cut(button->text(), button->font(), room, align, button->rect());
}

QString groupBoxCut(QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = box->alignment();
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (box->rect().contains(label) &&
        label.width() >= QFontMetrics(box->font()).horizontalAdvance(box->title()))
        return {};
    return QStringLiteral("title \"%1\" needs %2 of %3")
        .arg(box->title())
        .arg(label.width())
        .arg(box->width());
}

QString fieldCut(QLineEdit* field) {
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QMargins margins = field->textMargins();
    // A line edit keeps 2 pixels beside its text and a pixel for the cursor.
    const QRect room = field->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                           .marginsRemoved(margins)
                           .adjusted(2, 0, -3, 0);
    return cut(field->text(), field->font(), room, Qt::AlignLeft | Qt::AlignVCenter, field->rect());
}

QString popupCut(QComboBox* popup) {
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.editable = popup->isEditable();
    const QRect room =
        popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    for (int i = 0; i < popup->count(); ++i) {
        const QString problem =
            cut(popup->itemText(i), popup->font(), room, Qt::AlignLeft | Qt::AlignVCenter, popup->rect());
        if (!problem.isEmpty()) return problem;
    }
    return {};
}

QString headingsCut(QHeaderView* header) {
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        const QString text = header->model()->headerData(section, header->orientation()).toString();
        const int room = header->sectionSize(section) - 2 * margin;
        if (QFontMetrics(header->font()).horizontalAdvance(text) > room)
            return QStringLiteral("heading \"%1\" in %2").arg(text).arg(room);
    }
    return {};
}

QString tabsCut(QTabBar* tabs) {
    for (int i = 0; i < tabs->count(); ++i)
        if (!tabs->rect().contains(tabs->tabRect(i)))
            return QStringLiteral("tab \"%1\" does not show whole").arg(tabs->tabText(i));
    return {};
}

// What of a control's text is cut, or empty when all of it shows.
QString textCut(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return labelCut(label);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return buttonCut(button);
    if (auto* box = qobject_cast<QGroupBox*>(control)) return groupBoxCut(box);
    if (auto* field = qobject_cast<QLineEdit*>(control)) return fieldCut(field);
    if (auto* popup = qobject_cast<QComboBox*>(control)) return popupCut(popup);
    if (auto* tree = qobject_cast<QTreeView*>(control))
        return tree->isHeaderHidden() ? QString() : headingsCut(tree->header());
    if (auto* tabs = control->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
        return tabsCut(tabs);
    return {};
}

QStringList textsCut(QWidget* window) {
    QStringList problems;
    for (QWidget* control : controlsOf(window)) {
        if (!control->isVisibleTo(window)) continue;
        const QString problem = textCut(control);
        if (!problem.isEmpty()) problems << control->objectName() + QStringLiteral(": ") + problem;
    }
    return problems;
}

// ---- Sizes ----

struct Placed {
    QWidget* control;
    QRect rect; // in the window's content
    bool shown;
};

// Where the window's controls (controlsOf) are at its present size.
QList<Placed> placed(QWidget* window, const QList<QWidget*>& controls) {
    QWidget* content = contentOf(window);
    QList<Placed> list;
    list.reserve(controls.size());
    for (QWidget* control : controls)
        list.append({control, QRect(control->mapTo(content, QPoint(0, 0)), control->size()),
                     control->isVisibleTo(window) && !control->size().isEmpty()});
    return list;
}

// What is wrong with the window at its present size, against its layout at the design size (controls
// placed as listed).
QStringList layoutFaults(QWidget* window, const QList<QWidget*>& controls, const QList<Placed>& design,
                         const QRect& designContent) {
    QStringList faults;
    QWidget* content = contentOf(window);
    if (content != window && content->geometry().bottomRight() != window->rect().bottomRight())
        faults << QStringLiteral("the content does not fill the window");
    const QList<Placed> now = placed(window, controls);
    for (qsizetype a = 0; a < now.size(); ++a) {
        if (!now[a].shown) continue;
        // A control that the layout lets reach past an edge may go on doing so; every other shows whole.
        const bool reachesPast =
            now[a].control->property("cutAtEdge").toBool() ||
            (designContent.intersects(design[a].rect) && !designContent.contains(design[a].rect));
        if (!reachesPast && !content->rect().contains(now[a].rect))
            faults << nameOf(now[a].control) + QStringLiteral(" leaves the window");
        for (qsizetype b = 0; b < now.size(); ++b) {
            // A control hidden at the design size (one placed beyond the window) counts once it shows.
            if (a == b || !now[b].shown) continue;
            if (design[a].rect.contains(design[b].rect)) {
                if (!now[a].rect.contains(now[b].rect))
                    faults << nameOf(now[b].control) + QStringLiteral(" leaves ") + nameOf(now[a].control);
            } else if (b > a && !design[a].rect.intersects(design[b].rect) &&
                       now[a].rect.intersects(now[b].rect)) {
                faults << nameOf(now[a].control) + QStringLiteral(" overlaps ") + nameOf(now[b].control);
            }
        }
    }
    return faults;
}

// The design size of a window: the one it is laid out for.
QSize designSizeOf(QWidget* window) {
    if (auto* w = qobject_cast<Window*>(window)) return w->designSize();
    return contentOf(window)->size();
}

} // namespace

class TestAllWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyTextFits_data();
    void everyTextFits();
    void nothingOverlapsAtAnySize_data();
    void nothingOverlapsAtAnySize();

private:
    IsolatedHome home_;
    App* app_ = nullptr;
};

void TestAllWindows::initTestCase() {
    setUpApplication();
}

void TestAllWindows::init() {
    app_ = new App();
    app_->Event_Open();
    seams().today = [] { return QDate(2024, 3, 7); };
    seams().askYesNoCancel = [](QWidget*, const QString&) { return Answer::No; };
}

void TestAllWindows::cleanup() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSeams();
    delete app_;
}

void TestAllWindows::everyTextFits_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("state"); // -1: as the window opens
    for (int w = 0; w < int(std::size(windows)); ++w) {
        QTest::newRow(qPrintable(QStringLiteral("%1: as opened").arg(windows[w].name))) << w << -1;
        const QList<State> states = windows[w].states();
        for (int s = 0; s < states.size(); ++s)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(windows[w].name, states[s].name)))
                << w << s;
    }
}

void TestAllWindows::everyTextFits() {
    QFETCH(int, window);
    QFETCH(int, state);
    QWidget* opened = windows[window].open();
    QVERIFY(exposed(opened));
    if (state >= 0) windows[window].states()[state].enter(opened);
    QStringList problems = textsCut(opened);
    // Controls that stretch with the window are narrowest in the smallest window.
    opened->resize(opened->minimumSize());
    problems << textsCut(opened);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

void TestAllWindows::nothingOverlapsAtAnySize_data() {
    QTest::addColumn<int>("window");
    for (int w = 0; w < int(std::size(windows)); ++w)
        QTest::newRow(windows[w].name) << w;
}

void TestAllWindows::nothingOverlapsAtAnySize() {
    QFETCH(int, window);
    QWidget* opened = windows[window].open();
    QVERIFY(exposed(opened));

    // The layout as designed: the content at its design size.
    const QSize design = designSizeOf(opened);
    const QSize frame = opened->size() - contentOf(opened)->size(); // what the menu bar takes
    opened->resize(design + frame);
    QCOMPARE(contentOf(opened)->size(), design);
    // The controls are looked up once, at the design size: resizing makes and removes none.
    const QList<QWidget*> controls = controlsOf(opened);
    const QList<Placed> designed = placed(opened, controls);
    const QRect designContent(QPoint(0, 0), design);

    // A window without a real maximum is swept to twice its design size: past that every control only
    // moves or grows on with the window.
    const QSize smallest = opened->minimumSize();
    const QSize largest = opened->maximumSize().boundedTo(2 * (design + frame)).expandedTo(smallest);
    QList<QSize> sizes;
    for (int height : {smallest.height(), design.height() + frame.height(), largest.height()})
        for (int width = smallest.width(); width <= largest.width(); ++width)
            sizes << QSize(width, height);
    for (int width : {smallest.width(), design.width() + frame.width(), largest.width()})
        for (int height = smallest.height(); height <= largest.height(); ++height)
            sizes << QSize(width, height);
    for (int width = smallest.width(); width <= largest.width(); width += 10)
        for (int height = smallest.height(); height <= largest.height(); height += 10)
            sizes << QSize(width, height);

    for (const QSize& size : sizes) {
        opened->resize(size);
        const QStringList faults = layoutFaults(opened, controls, designed, designContent);
        if (!faults.isEmpty())
            QFAIL(qPrintable(QStringLiteral("at %1 x %2 (content %3 x %4):\n")
                                 .arg(opened->width())
                                 .arg(opened->height())
                                 .arg(contentOf(opened)->width())
                                 .arg(contentOf(opened)->height()) +
                             faults.join(u'\n')));
    }
    QCOMPARE(controlsOf(opened), controls);
}

QTEST_MAIN(TestAllWindows)
#include "tst_all_windows.moc"
