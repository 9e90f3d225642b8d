#pragma once
// The drawing surface the chart is written against. Its pen state persists from one call to the next, and
// the pen is a PenWidth x PenHeight rectangle whose top-left corner follows the line.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>

class QPainter;
class QPaintDevice;

// An opaque colour from three components, each clamped to 0-255.
QColor RGB(qint64 red, qint64 green, qint64 blue);

class Graphics {
public:
    virtual ~Graphics() = default;

    QColor ForeColor = QColor(0, 0, 0);
    int PenWidth = 1;
    int PenHeight = 1;
    bool Bold = false;
    int TextSize = 0; // pixels; 0 is the application's default font size

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void FillRect(int x, int y, int width, int height) = 0;
    // The outline of the rectangle, drawn inward with the pen's width and height.
    virtual void DrawRect(int x, int y, int width, int height) = 0;
    // Covers the pen rectangle placed at every point from (x1, y1) to (x2, y2). A 0 pen draws nothing.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // Text with its left end at x and its baseline at y.
    virtual void DrawString(const QString& text, int x, int baseline) = 0;
    // The measures of text that DrawString draws now (TextSize, Bold), on this surface.
    virtual QFontMetricsF TextMetrics() const;

protected:
    QFont TextFont() const;
};

// Paints with QPainter onto a device: the chart canvas's image or a printed page. Lines and fills are not
// anti-aliased, so that every pixel is predictable.
class PainterGraphics : public Graphics {
public:
    // Opens a painter on the device for each call; the device must outlive this object.
    explicit PainterGraphics(QPaintDevice* device);
    // Draws through a painter someone else keeps active (a printer's), on a surface of the given size.
    PainterGraphics(QPainter* painter, QSize size);

    void setDevice(QPaintDevice* device);

    int Width() const override;
    int Height() const override;
    void FillRect(int x, int y, int width, int height) override;
    void DrawRect(int x, int y, int width, int height) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawString(const QString& text, int x, int baseline) override;
    QFontMetricsF TextMetrics() const override;

private:
    template <typename Fn> void paint(Fn&& draw);

    QPaintDevice* device_ = nullptr;
    QPainter* painter_ = nullptr;
    QSize size_;
};
