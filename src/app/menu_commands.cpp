#include "app/app.h"
#include "chart/bio_win.h"
#include "colour_settings/colors_win.h"
#include "main_window/data_win.h"

void ApplicationAddMenuHandlers() {
    App* app = App::instance();
    app->AddMenuHandler(QStringLiteral("newBio"), &App::newBio_Action);
    app->AddMenuHandler(QStringLiteral("colors"), &App::colors_Action);
    app->AddMenuHandler(QStringLiteral("FileImportNames"), &App::FileImportNames_Action);
    app->AddMenuHandler(QStringLiteral("FileOpenNames"), &App::FileOpenNames_Action);
    // Save's handler is known as "FileSavenames"; it serves the item FileSaveNames.
    app->AddMenuHandler(QStringLiteral("FileSaveNames"), &App::FileSavenames_Action);
    app->AddMenuHandler(QStringLiteral("FileSaveNamesAs"), &App::FileSaveNamesAs_Action);
    app->AddMenuHandler(QStringLiteral("FileNewNamesList"), &App::FileNewNamesList_Action);
    app->AddMenuHandler(QStringLiteral("About"), &App::About_Action);
    app->AddMenuHandler(QStringLiteral("HelpSomeinformations"), &App::HelpSomeinformations_Action);
}

bool App::newBio_Action() {
    dataWIn::instance()->Show();
    return true;
}

bool App::colors_Action() {
    // The colour window first, then the chart window it is shown on, created when none is open.
    colorsWin* colours = colorsWin::instance();
    colours->ShowWithin(bioWIn::instance());
    return true;
}
