// The Info commands: the about window and the help window, each shown again while it is open.
#include "app/app.h"
#include "info_windows/about_win.h"
#include "info_windows/help_win.h"

bool App::About_Action() {
    aboutWin::instance()->Show();
    return true;
}

bool App::HelpSomeinformations_Action() {
    helpWIn::instance()->Show();
    return true;
}
