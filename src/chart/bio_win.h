#pragma once
// The chart window: one month of the charted person's three cycles on a canvas, with the person, the caption,
// the colour legend, the navigation arrows and the colour-settings button in a band along the bottom. It
// keeps nothing of its own: everything it shows comes from App, and its frame is kept in App.
#include "toolkit/implicit_window.h"
#include "toolkit/window.h"

class Canvas;
class Graphics;
class QLabel;
class QPixmap;
class QToolButton;
class RectangleControl;

class bioWIn : public Window, public ImplicitWindow<bioWIn> {
    Q_OBJECT
public:
    bioWIn();

    // Controls that the drawing and other windows fill.
    Canvas* bioCanvas() const;
    Canvas* arrowsCanvas() const;
    QLabel* bioGraphDate() const;
    QLabel* name() const;
    QLabel* birth() const;
    QLabel* StaticDayOfBirth() const;
    QLabel* StaticMonthOfBirth() const;
    QLabel* StaticYearOfBirth() const;
    QLabel* StaticDayOfCalc() const;
    QLabel* StaticMonthOfCalc() const;
    QLabel* StaticYearOfCalc() const;
    QLabel* StaticDaysInMonth() const;
    RectangleControl* coloreFisico() const;
    RectangleControl* coloreEmotivo() const;
    RectangleControl* coloreIntellettuale() const;
    QToolButton* BevelButton1() const;

    // Hot zones over the navigation arrows: the marked arrow while the pointer is in a zone, a step on a
    // press.
    void CanvasNext_MouseEnter();
    void CanvasNext_MouseExit();
    bool CanvasNext_MouseDown();
    void CanvasNext_MouseUp();
    void CanvasPrev_MouseEnter();
    void CanvasPrev_MouseExit();
    bool CanvasPrev_MouseDown();
    void CanvasPrev_MouseUp();
    void CanvasUp_MouseEnter();
    void CanvasUp_MouseExit();
    bool CanvasUp_MouseDown();
    void CanvasUp_MouseUp();
    void CanvasDown_MouseEnter();
    void CanvasDown_MouseExit();
    bool CanvasDown_MouseDown();
    void CanvasDown_MouseUp();
    void bioCanvas_Paint();
    void BevelButton1_Action();
    // key is the typed text; the arrow keys come as the characters 28 (left) to 31 (down).
    bool Event_KeyDown(const QString& key);
    void Event_Open() override;
    void Event_Resized();
    void Event_Moved();

    // A cycle's legend swatch (period 23, 28 or 33) takes its curve's colour from App; colourLegend does all
    // three.
    void colourSwatch(int period);
    void colourLegend();

    int howManyDays() const;
    // Every redraw of the chart is drawGrid followed by drawBio. Only a birth date has curves: without one the
    // chart draws none and names no one.
    void drawGrid();
    void drawBorder();
    void drawB(int period);
    void drawBio();
    void nextMonth();
    void prevMonth();
    void nextYear();
    void prevYear();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showArrows(const QPixmap& picture);
    void storeFrame();
    // The name and birth labels for the person App holds; none without a birth date.
    void showPerson();
    void redraw();

    // Qt reports the layout's own size and place before Open has applied the stored frame; those are not
    // kept.
    bool frameApplied_ = false;
};
