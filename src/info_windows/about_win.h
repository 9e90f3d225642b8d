#pragma once
// The about window: the product picture, name and version, the maker's line, two links that hand their
// address to the desktop and then close the window (or say that no program took it), a donation button, and
// "OK". Modal, fixed size.
#include "toolkit/implicit_window.h"
#include "toolkit/window.h"

class Canvas;
class MouseLabel;
class QLabel;
class QPushButton;
class QToolButton;
class RectangleControl;

class aboutWin : public Window, public ImplicitWindow<aboutWin> {
    Q_OBJECT
public:
    aboutWin();

    // The maker's addresses.
    static const QString webPage;
    static const QString mailAddress;
    static const QString donationPage;

    RectangleControl* Rectangle1() const;
    Canvas* Canvas1() const;
    QLabel* Label1() const;
    QPushButton* PushButton1() const;
    QLabel* Label2() const;
    QLabel* Label3() const;
    MouseLabel* Label4() const;
    MouseLabel* Label5() const;
    QLabel* Label6() const;
    QToolButton* BevelButton1() const;

    void Canvas1_MouseEnter(Canvas* canvas);
    void Canvas1_MouseExit(Canvas* canvas);
    void PushButton1_Action();
    bool Label4_MouseDown(MouseLabel* label);
    void Label4_MouseEnter(MouseLabel* label);
    void Label4_MouseExit(MouseLabel* label);
    bool Label5_MouseDown(MouseLabel* label);
    void Label5_MouseEnter(MouseLabel* label);
    void Label5_MouseExit(MouseLabel* label);
    void BevelButton1_Action();
};
