#pragma once
// A canvas control: an optional backdrop picture, pointer events, and (for the chart) a persistent image
// that drawing goes into and that stays on screen until it is drawn over.
#include "toolkit/graphics.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    void setBackdrop(const QPixmap& picture);
    QPixmap backdrop() const { return backdrop_; }

    // Gives the canvas a persistent image the size of the canvas, at the screen's pixel ratio; graphics()
    // draws into it in the canvas's coordinates.
    void setPersistent(bool persistent);
    // The one drawing surface of this canvas: its pen state persists between calls and redraws.
    Graphics& graphics();
    const QImage& image() const { return image_; }

signals:
    // The persistent image was made anew for a new size and must be drawn again.
    void Paint(Graphics& g);
    void MouseEnter();
    void MouseExit();
    void MouseDown(QPoint position);
    void MouseUp(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool ensureImageSize();

    QPixmap backdrop_;
    bool persistent_ = false;
    bool painting_ = false;
    QImage image_;
    std::unique_ptr<PainterGraphics> graphics_;
};
