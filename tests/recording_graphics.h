#pragma once
// A drawing surface that keeps every call with the pen and text state in force at that moment, so that tests
// can check what a drawing routine asked for without reading pixels.
#include "toolkit/graphics.h"

#include <QList>
#include <QString>

struct Call {
    enum Kind { Fill, Rect, Line, Text } kind;
    int x1, y1, x2, y2; // Fill and Rect: x, y, width, height; Text: x, baseline
    QString text;
    QColor color;
    int penWidth, penHeight;
    bool bold;
    int textSize;
};

class RecordingGraphics : public Graphics {
public:
    RecordingGraphics(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void FillRect(int x, int y, int w, int h) override { record(Call::Fill, x, y, w, h); }
    void DrawRect(int x, int y, int w, int h) override { record(Call::Rect, x, y, w, h); }
    void DrawLine(int x1, int y1, int x2, int y2) override { record(Call::Line, x1, y1, x2, y2); }
    void DrawString(const QString& text, int x, int y) override { record(Call::Text, x, y, 0, 0, text); }

    QList<Call> calls;
    QList<Call> of(Call::Kind kind) const {
        QList<Call> result;
        for (const Call& c : calls)
            if (c.kind == kind) result.append(c);
        return result;
    }
    const Call* text(const QString& t) const {
        for (const Call& c : calls)
            if (c.kind == Call::Text && c.text == t) return &c;
        return nullptr;
    }

private:
    void record(Call::Kind kind, int a, int b, int c, int d, const QString& text = {}) {
        calls.append({kind, a, b, c, d, text, ForeColor, PenWidth, PenHeight, Bold, TextSize});
    }
    int w_, h_;
};
