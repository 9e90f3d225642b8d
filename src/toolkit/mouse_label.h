#pragma once
// A label that reports the pointer, as the canvas does: entering, leaving and a press anywhere on it. Its
// link look (underline, text colour) is set by whoever listens.
#include <QLabel>

class MouseLabel : public QLabel {
    Q_OBJECT
public:
    explicit MouseLabel(const QString& text, QWidget* parent = nullptr);

    void setUnderline(bool underline);
    bool underline() const { return font().underline(); }

signals:
    void MouseEnter();
    void MouseExit();
    void MouseDown(QPoint position);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
