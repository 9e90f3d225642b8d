#include "app/startup.h"

#include "app/app.h"
#include "app/file_types.h"
#include "app/menu.h"
#include "main_window/data_win.h"

#include <QApplication>

App* startApplication() {
    // The installed desktop entry's name: on Wayland it gives the windows their name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanta.Orvanta"));
    FileTypes::Initialize();
    auto* app = new App();
    Menu::instance();
    ApplicationAddMenuHandlers();
    app->Event_Open();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, app, &App::Event_Close);
    dataWIn::instance();
    return app;
}
