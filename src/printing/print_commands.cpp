// The main window's two print buttons.
#include "main_window/data_win.h"
#include "printing/print_job.h"

void dataWIn::goPrintBtn_Action() {
    printing::printChart(
        printing::Page::Captioned, [this] { return howManyDays(); }, this);
}

void dataWIn::goPrintBtnOLD_Action() {
    printing::printChart(
        printing::Page::Plain, [this] { return howManyDays(); }, this);
}
