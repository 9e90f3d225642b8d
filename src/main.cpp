#include "app/app.h"
#include "app/startup.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    setUpProcess();
    QApplication application(argc, argv);
    setUpApplication();
    std::unique_ptr<App> app(startApplication());
    return QApplication::exec();
}
