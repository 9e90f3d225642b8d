#include "main_window/data_win.h"

#include "app/menu.h"

#include <QMenuBar>

dataWIn::dataWIn() : Window(640, 700) {
    setObjectName(QStringLiteral("dataWIn"));
    setWindowTitle(QStringLiteral("Orvanta"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Menu::instance()->installInto(menuBar());
    content()->setMinimumSize(640, 450);
    content()->setMaximumSize(1024, 1400);
}

void dataWIn::Event_Open() {}
