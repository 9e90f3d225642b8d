#include "toolkit/controls.h"

#include "toolkit/canvas.h"
#include "toolkit/listbox.h"
#include "toolkit/mouse_label.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

Qt::Alignment alignment(Align align) {
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QWidget* makeWidget(const ControlSpec& row, QWidget* parent) {
    switch (row.kind) {
    case ControlKind::Label:
    case ControlKind::MouseLabel: {
        const QString text = QString(row.text).replace(u'\r', u'\n');
        QLabel* label =
            row.kind == ControlKind::MouseLabel ? new MouseLabel(text, parent) : new QLabel(text, parent);
        // Labels show names and dates as typed: a name that looks like markup must never be read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(alignment(row.align));
        return label;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(row.text, parent);
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::BevelButton: {
        auto* button = new QToolButton(parent);
        button->setText(row.text);
        button->setToolButtonStyle(row.text.isEmpty() ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextBesideIcon);
        return button;
    }
    case ControlKind::TextField: {
        auto* field = new QLineEdit(row.text, parent);
        if (row.align != Align::Default) field->setAlignment(alignment(row.align));
        return field;
    }
    case ControlKind::TextArea: {
        auto* area = new QTextEdit(parent);
        area->setReadOnly(true);
        area->setPlainText(QString(row.text).replace(u'\r', u'\n'));
        return area;
    }
    case ControlKind::Canvas:
        return new Canvas(parent);
    case ControlKind::Rectangle:
        return new RectangleControl(parent);
    case ControlKind::GroupBox:
        return new QGroupBox(row.text, parent);
    case ControlKind::Listbox:
        return new Listbox(parent);
    case ControlKind::PopupMenu:
        return new QComboBox(parent);
    case ControlKind::Slider:
        return new QSlider(Qt::Horizontal, parent);
    case ControlKind::TabPanel: {
        auto* panel = new QTabWidget(parent);
        for (const QString& caption : row.text.split(u'\r'))
            panel->addTab(new QWidget(panel), caption);
        return panel;
    }
    }
    return new QWidget(parent);
}

} // namespace

QWidget* createControl(const ControlSpec& row, QWidget* parent) {
    QWidget* widget = makeWidget(row, parent);
    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setGeometry(row.rect);
    if (row.textSize > 0 || row.bold) {
        QFont font = widget->font();
        if (row.textSize > 0) font.setPixelSize(row.textSize);
        font.setBold(row.bold);
        widget->setFont(font);
    }
    widget->setEnabled(row.enabled);
    // Hidden controls are created hidden; the others show with their window.
    if (!row.visible) widget->setVisible(false);
    return widget;
}

QList<QWidget*> createControls(std::span<const ControlSpec> table, QWidget* parent) {
    QList<QWidget*> controls;
    controls.reserve(static_cast<qsizetype>(table.size()));
    for (const ControlSpec& row : table) {
        QWidget* control = createControl(row, parent);
        control->raise();
        controls.append(control);
    }
    return controls;
}

void setTextColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

void RectangleControl::setFillColor(const QColor& color) {
    fill_ = color;
    update();
}

void RectangleControl::setBorderColor(const QColor& color) {
    setBorderColors(color, color);
}

void RectangleControl::setBorderColors(const QColor& topLeft, const QColor& bottomRight) {
    border_ = topLeft;
    bottomRight_ = bottomRight;
    update();
}

void RectangleControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    const QRect r = rect();
    if (bottomRight_.alpha() > 0) {
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight_);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight_);
    }
    if (border_.alpha() > 0) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), border_);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), border_);
    }
}

EdgeLocks::EdgeLocks(QWidget* container, QSize designSize)
    : QObject(container), container_(container), designSize_(designSize) {
    container_->installEventFilter(this);
}

void EdgeLocks::add(QWidget* control, QRect designRect, int locks) {
    entries_.append({control, designRect, locks});
}

void EdgeLocks::addTable(std::span<const ControlSpec> table, const QList<QWidget*>& controls) {
    for (qsizetype i = 0; i < controls.size(); ++i)
        add(controls[i], table[i].rect, table[i].locks);
}

QRect EdgeLocks::place(QRect r, int locks, QSize design, QSize size) {
    const int dw = size.width() - design.width();
    const int dh = size.height() - design.height();
    int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if ((locks & LockRight) && (locks & LockLeft))
        w += dw;
    else if (locks & LockRight)
        x += dw;
    if ((locks & LockBottom) && (locks & LockTop))
        h += dh;
    else if (locks & LockBottom)
        y += dh;
    return QRect(x, y, std::max(0, w), std::max(0, h));
}

void EdgeLocks::setGroup(QWidget* control, QWidget* group) {
    qsizetype groupIndex = -1;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_[i].control == group) groupIndex = i;
        if (entries_[i].control == control && groupIndex >= 0) entries_[i].group = groupIndex;
    }
}

void EdgeLocks::letCutAtEdge(QWidget* control) {
    for (Entry& e : entries_)
        if (e.control == control) e.cutAtEdge = true;
    control->setProperty("cutAtEdge", true);
}

void EdgeLocks::apply() {
    const QSize size = container_->size();
    QList<QRect> placed;
    placed.reserve(entries_.size());
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        QRect r;
        if (e.group < 0) {
            r = place(e.rect, e.locks, designSize_, size);
        } else {
            const QRect groupDesign = entries_[e.group].rect;
            const QRect groupNow = placed[e.group];
            r = place(e.rect.translated(-groupDesign.topLeft()), e.locks, groupDesign.size(), groupNow.size())
                    .translated(groupNow.topLeft());
        }
        placed.append(r);
        e.control->setGeometry(r);
    }
    // Room is judged where the controls end up, after the window has moved those the locks cannot place.
    if (placedHook_) placedHook_();
    QList<QRect> standing;
    QList<bool> shows;
    standing.reserve(entries_.size());
    shows.reserve(entries_.size());
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        standing.append(e.control->geometry());
        const bool wanted = e.hiddenForRoom || e.control->isVisibleTo(container_);
        const bool room = hasRoom(i, standing, shows);
        if (wanted && !room && !e.hiddenForRoom) {
            e.control->hide();
            e.hiddenForRoom = true;
        } else if (room && e.hiddenForRoom) {
            e.control->show();
            e.hiddenForRoom = false;
        }
        shows.append(wanted && room && !standing[i].isEmpty());
    }
}

bool EdgeLocks::hasRoom(qsizetype i, const QList<QRect>& placed, const QList<bool>& shows) const {
    const Entry& e = entries_[i];
    const QRect r = placed[i];
    if (e.group >= 0 && !shows[e.group]) return false;
    // A control that the layout lets reach past an edge of its box or the window may go on doing so; one
    // that it puts wholly outside shows only once there is room for all of it.
    const QRect designRoom = e.group < 0 ? QRect(QPoint(0, 0), designSize_) : entries_[e.group].rect;
    const bool reachesPast = e.cutAtEdge || (designRoom.intersects(e.rect) && !designRoom.contains(e.rect));
    const QRect room = e.group < 0 ? container_->rect() : placed[e.group];
    if (!reachesPast && !r.isEmpty() && !room.contains(r)) return false;
    for (qsizetype j = 0; j < i; ++j)
        if (shows[j] && !entries_[j].rect.intersects(e.rect) && placed[j].intersects(r)) return false;
    return true;
}

bool EdgeLocks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_ && event->type() == QEvent::Resize) apply();
    return false;
}
