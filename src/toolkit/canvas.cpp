#include "toolkit/canvas.h"

#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent) : QWidget(parent), graphics_(std::make_unique<PainterGraphics>(&image_)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
}

Canvas::~Canvas() = default;

void Canvas::setBackdrop(const QPixmap& picture) {
    backdrop_ = picture;
    update();
}

void Canvas::setPersistent(bool persistent) {
    persistent_ = persistent;
    // The image is made on first use: by drawing, or by the first paint, which then asks for a drawing.
    if (persistent_) setAttribute(Qt::WA_OpaquePaintEvent, true);
}

bool Canvas::ensureImageSize() {
    if (!persistent_) return false;
    // As many pixels as the screen shows for the canvas, drawn in the canvas's own coordinates: as sharp as
    // the rest of the window, and at ratio 1 one pixel per coordinate.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size().expandedTo(QSize(1, 1))) * ratio).toSize();
    if (image_.size() == pixels && image_.devicePixelRatio() == ratio) return false;
    image_ = QImage(pixels, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::white);
    return true;
}

Graphics& Canvas::graphics() {
    if (persistent_) {
        ensureImageSize();
        if (!painting_) update(); // drawing shows once control returns to the event loop
    }
    return *graphics_;
}

void Canvas::paintEvent(QPaintEvent*) {
    if (persistent_) {
        if (ensureImageSize()) {
            painting_ = true; // the drawing below needs no further repaint
            emit Paint(*graphics_);
            painting_ = false;
        }
        QPainter p(this);
        p.drawImage(0, 0, image_);
        return;
    }
    if (!backdrop_.isNull()) {
        QPainter p(this);
        p.drawPixmap(0, 0, backdrop_);
    }
}

void Canvas::enterEvent(QEnterEvent*) {
    emit MouseEnter();
}

void Canvas::leaveEvent(QEvent*) {
    emit MouseExit();
}

// Every mouse button presses and releases, not only the left one.
void Canvas::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->position().toPoint());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->position().toPoint());
}
