#pragma once
// The help window: how to give contacts a birthday, and what biorhythms are, in two read-only texts under
// bold headings. Resizable; "OK" stays centred and closes it.
#include "toolkit/implicit_window.h"
#include "toolkit/window.h"

class QLabel;
class QPushButton;
class QTextEdit;

class helpWIn : public Window, public ImplicitWindow<helpWIn> {
    Q_OBJECT
public:
    helpWIn();

    QPushButton* okBtn() const;
    QTextEdit* EditField1() const;
    QTextEdit* EditField2() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QLabel* Label3() const;

    void okBtn_Action();
    // Keeps "OK" horizontally centred; its top follows the bottom edge by its lock.
    void Event_Resizing() override;
};
