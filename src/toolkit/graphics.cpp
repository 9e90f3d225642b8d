#include "toolkit/graphics.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {
int clampComponent(qint64 v) {
    return static_cast<int>(std::clamp<qint64>(v, 0, 255));
}
} // namespace

QColor RGB(qint64 red, qint64 green, qint64 blue) {
    return QColor(clampComponent(red), clampComponent(green), clampComponent(blue));
}

PainterGraphics::PainterGraphics(QPaintDevice* device) : device_(device) {}

PainterGraphics::PainterGraphics(QPainter* painter, QSize size) : painter_(painter), size_(size) {}

void PainterGraphics::setDevice(QPaintDevice* device) {
    device_ = device;
}

// A device's size in drawing coordinates, which on a high-density image cover several pixels each.
int PainterGraphics::Width() const {
    return painter_ ? size_.width() : (device_ ? qRound(device_->width() / device_->devicePixelRatio()) : 0);
}

int PainterGraphics::Height() const {
    return painter_ ? size_.height()
                    : (device_ ? qRound(device_->height() / device_->devicePixelRatio()) : 0);
}

template <typename Fn> void PainterGraphics::paint(Fn&& draw) {
    if (painter_) {
        painter_->save();
        painter_->setRenderHint(QPainter::Antialiasing, false);
        draw(*painter_);
        painter_->restore();
        return;
    }
    if (!device_ || device_->width() <= 0 || device_->height() <= 0) return;
    QPainter p(device_);
    draw(p);
}

void PainterGraphics::FillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    paint([&](QPainter& p) { p.fillRect(QRect(x, y, width, height), ForeColor); });
}

void PainterGraphics::DrawRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 || PenWidth <= 0 || PenHeight <= 0) return;
    const int pw = std::min(PenWidth, width);
    const int ph = std::min(PenHeight, height);
    paint([&](QPainter& p) {
        p.fillRect(QRect(x, y, width, ph), ForeColor);
        p.fillRect(QRect(x, y + height - ph, width, ph), ForeColor);
        p.fillRect(QRect(x, y, pw, height), ForeColor);
        p.fillRect(QRect(x + width - pw, y, pw, height), ForeColor);
    });
}

void PainterGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    const int w = PenWidth;
    const int h = PenHeight;
    if (w <= 0 || h <= 0) return;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    paint([&](QPainter& p) {
        if (y1 == y2 || x1 == x2) {
            const QRect r = QRect(QPoint(x1, std::min(y1, y2)), QPoint(x2 + w - 1, std::max(y1, y2) + h - 1));
            p.fillRect(r, ForeColor);
            return;
        }
        // The hull of the pen rectangle at both ends: a hexagon, in pixel-edge coordinates.
        QPolygon hull;
        if (y2 > y1) { // going down to the right
            hull << QPoint(x1, y1) << QPoint(x1 + w, y1) << QPoint(x2 + w, y2) << QPoint(x2 + w, y2 + h)
                 << QPoint(x2, y2 + h) << QPoint(x1, y1 + h);
        } else { // going up to the right
            hull << QPoint(x1, y1) << QPoint(x2, y2) << QPoint(x2 + w, y2) << QPoint(x2 + w, y2 + h)
                 << QPoint(x1 + w, y1 + h) << QPoint(x1, y1 + h);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(ForeColor);
        p.drawPolygon(hull);
        // The end rectangles themselves, so that a thin pen never leaves a gap at the ends.
        p.fillRect(QRect(x1, y1, w, h), ForeColor);
        p.fillRect(QRect(x2, y2, w, h), ForeColor);
    });
}

QFont Graphics::TextFont() const {
    QFont font = QApplication::font();
    if (TextSize > 0) font.setPixelSize(TextSize);
    font.setBold(Bold);
    return font;
}

QFontMetricsF Graphics::TextMetrics() const {
    return QFontMetricsF(TextFont());
}

void PainterGraphics::DrawString(const QString& text, int x, int baseline) {
    paint([&](QPainter& p) {
        p.setFont(TextFont());
        p.setPen(ForeColor);
        p.drawText(QPoint(x, baseline), text);
    });
}

// Measured on the device itself: a printer's text may be laid out apart from the screen's.
QFontMetricsF PainterGraphics::TextMetrics() const {
    QPaintDevice* device = painter_ ? painter_->device() : device_;
    return device ? QFontMetricsF(TextFont(), device) : Graphics::TextMetrics();
}
