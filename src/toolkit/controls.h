#pragma once
// A window is laid out from a table of its controls: name, kind, rectangle in window coordinates, edge locks,
// text and font. createControls builds the table; EdgeLocks keeps each control's distance to the edges it
// is locked to when the window is resized.
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>

enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };
constexpr int LockTopLeft = LockLeft | LockTop;
constexpr int LockAll = LockLeft | LockTop | LockRight | LockBottom;

enum class ControlKind {
    Label,       // QLabel
    MouseLabel,  // MouseLabel: a label that reports the pointer
    PushButton,  // QPushButton
    BevelButton, // QToolButton showing an icon
    TextField,   // QLineEdit
    TextArea,    // QTextEdit, read-only
    Canvas,      // Canvas
    Rectangle,   // RectangleControl
    GroupBox,    // QGroupBox
    Listbox,     // Listbox
    PopupMenu,   // QComboBox
    Slider,      // QSlider, horizontal
    TabPanel,    // QTabWidget, one page per line of the text (lines end at CR)
};

enum class Align { Default, Left, Center, Right };

struct ControlSpec {
    const char* name;
    ControlKind kind;
    QRect rect;
    int locks = LockTopLeft;
    QString text = {};
    int textSize = 0; // pixels; 0 keeps the application's font size
    bool bold = false;
    bool visible = true;
    bool enabled = true;
    Align align = Align::Default;
};

// Builds the controls of a table as children of parent, in table order (later ones lie on top), each with
// its name as objectName. Returns them in the same order.
QList<QWidget*> createControls(std::span<const ControlSpec> table, QWidget* parent);
QWidget* createControl(const ControlSpec& row, QWidget* parent);

// The colour of a control's text (a label's, or a field's).
void setTextColor(QWidget* control, const QColor& color);

// A plain rectangle: a fill colour and a one-pixel border colour (either may be transparent). The border may
// have one colour on its top and left edges and another on its bottom and right edges.
class RectangleControl : public QWidget {
    Q_OBJECT
public:
    explicit RectangleControl(QWidget* parent = nullptr) : QWidget(parent) {}
    void setFillColor(const QColor& color);
    void setBorderColor(const QColor& color);
    void setBorderColors(const QColor& topLeft, const QColor& bottomRight);
    QColor fillColor() const { return fill_; }
    QColor borderColor() const { return border_; }
    QColor bottomRightColor() const { return bottomRight_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::transparent;
    QColor border_ = Qt::transparent;
    QColor bottomRight_ = Qt::transparent;
};

// Moves and stretches controls with the edges they are locked to: the container's edges, or those of the
// group box a control lies in. Watches the container's resizes.
//
// The locks alone can carry a control out of its box or the window, or onto a control it stood apart from
// at the design size. Such a control gives way: it is hidden until the window has room for it again. Of
// two controls that come to overlap, the later one (the one on top) gives way. A control that the layout
// puts wholly outside the window shows once the window holds all of it; one that the layout lets reach past
// an edge keeps doing so.
class EdgeLocks : public QObject {
public:
    // designSize is the container's size the rectangles were given for.
    EdgeLocks(QWidget* container, QSize designSize);
    void add(QWidget* control, QRect designRect, int locks);
    void addTable(std::span<const ControlSpec> table, const QList<QWidget*>& controls);
    // From now on control keeps to the edges of group (added earlier) rather than those of the container.
    void setGroup(QWidget* control, QWidget* group);
    // The container's edge may cut control instead of hiding it; the control says so by its property
    // "cutAtEdge".
    void letCutAtEdge(QWidget* control);
    // Places every control for the container's current size, runs the placed hook, then hides the ones
    // without room where they stand.
    void apply();
    // Runs after every placing, so that code can move a control the locks alone cannot place.
    void setPlacedHook(std::function<void()> hook) { placedHook_ = std::move(hook); }

    // Where a control of the given design rectangle and locks goes in a container of the given size.
    static QRect place(QRect designRect, int locks, QSize designSize, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* control;
        QRect rect;
        int locks;
        qsizetype group = -1; // index of the entry whose edges the control keeps to
        bool hiddenForRoom = false;
        bool cutAtEdge = false;
    };
    // Whether entry i, placed at placed[i], has room, given which of the entries before it show.
    bool hasRoom(qsizetype i, const QList<QRect>& placed, const QList<bool>& shows) const;
    QWidget* container_;
    QSize designSize_;
    QList<Entry> entries_;
    std::function<void()> placedHook_;
};
