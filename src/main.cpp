#include "app/app.h"
#include "app/startup.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    // No display name: Qt would append it to every window title, and the window manager must show each
    // window's own title as it stands ("Untitled" for the about window).
    std::unique_ptr<App> app(startApplication());
    return QApplication::exec();
}
