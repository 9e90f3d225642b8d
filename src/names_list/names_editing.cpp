#include "main_window/data_win.h"

bool dataWIn::Listbox2_CellClick(int /*row*/, int /*column*/) {
    return false;
}

void dataWIn::Listbox2_Change() {}

void dataWIn::Listbox2_DoubleClick() {}

void dataWIn::Listbox2_CellTextChange(int /*row*/, int /*column*/) {}

void dataWIn::delButton_Action() {}

void dataWIn::addButton_Action() {}
