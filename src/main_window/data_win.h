#pragma once
// The main window: person, dates, address book and names list.
#include "toolkit/implicit_window.h"
#include "toolkit/window.h"

class dataWIn : public Window, public ImplicitWindow<dataWIn> {
    Q_OBJECT
public:
    dataWIn();

    void Event_Open() override;
};
