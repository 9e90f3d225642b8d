#include "app/startup.h"

#include "app/app.h"
#include "app/file_types.h"
#include "app/menu.h"
#include "main_window/data_win.h"
#include "toolkit/plain_messages.h"

#include <QApplication>
#include <signal.h>

namespace {
void writeRefused(int) {}
} // namespace

void setUpProcess() {
    // A write past the file-size limit (ulimit -f) would end the program, losing what it has not saved yet;
    // caught, the write fails with EFBIG and is told like a full disk. Caught rather than ignored, so that
    // the programs it starts get the signal's default again.
    struct sigaction action {};
    action.sa_handler = writeRefused;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
}

QFont applicationFont() {
    // The layouts give every control a fixed size; at 10 pixels every text that the layouts leave at the
    // default size fits its control (11 pixels cut "Date range error!" in bold).
    QFont font = QApplication::font(); // the desktop's family
    font.setPixelSize(10);
    return font;
}

void setUpApplication() {
    // The desktop knows the program by this name. No display name: Qt would append it to the title that the
    // window manager shows for every window and dialog, and each of them has a title of its own.
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setFont(applicationFont());
    keepMessagesPlain();
}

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
