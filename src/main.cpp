#include "app/app.h"
#include "app/startup.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    std::unique_ptr<App> app(startApplication());
    return QApplication::exec();
}
