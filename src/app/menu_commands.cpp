#include "app/app.h"
#include "main_window/data_win.h"

void ApplicationAddMenuHandlers() {
    App* app = App::instance();
    app->AddMenuHandler(QStringLiteral("newBio"), &App::newBio_Action);
}

bool App::newBio_Action() {
    dataWIn::instance()->Show();
    return true;
}
