#include "toolkit/mouse_label.h"

#include <QMouseEvent>

MouseLabel::MouseLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAttribute(Qt::WA_Hover, true);
}

void MouseLabel::setUnderline(bool underline) {
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void MouseLabel::enterEvent(QEnterEvent*) {
    emit MouseEnter();
}

void MouseLabel::leaveEvent(QEvent*) {
    emit MouseExit();
}

void MouseLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit MouseDown(event->position().toPoint());
}
