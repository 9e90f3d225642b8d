#include "app/app.h"

#include "main_window/data_win.h"

#include <QApplication>
#include <QWidget>

namespace {
App* theApp = nullptr;
}

App::App() {
    theApp = this;
}

App::~App() {
    if (theApp == this) theApp = nullptr;
}

App* App::instance() {
    return theApp;
}

std::array<qint64*, 23> App::preferenceValues() {
    return {&bkgndColorR,     &bkgndColorG,   &bkgndColorB,   &gridColorR,      &gridColorG,
            &gridColorB,      &gridThickness, &fisicoColorR,  &fisicoColorG,    &fisicoColorB,
            &fisicoThickness, &emotivoColorR, &emotivoColorG, &emotivoColorB,   &emotivoThickness,
            &intellColorR,    &intellColorG,  &intellColorB,  &intellThickness, &winTop,
            &winLeft,         &winWidth,      &winHeight};
}

void App::Event_Open() {
    loadPrefs();
    static const char* const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    for (int month = 1; month <= 12; ++month)
        monthNames[month] = QString::fromLatin1(names[month - 1]);
}

void App::Event_Close() {
    savePrefs();
}

void App::AddMenuHandler(const QString& itemName, MenuHandler handler) {
    menuHandlers_[itemName] = handler;
}

bool App::HasMenuHandler(const QString& itemName) const {
    return menuHandlers_.count(itemName) > 0;
}

bool App::HandleMenu(const QString& itemName) {
    const auto it = menuHandlers_.find(itemName);
    if (it == menuHandlers_.end()) return false;
    return (this->*(it->second))();
}

bool App::Quit() {
    // The main window goes first: it may ask about an unsaved names list, and a Cancel there keeps every
    // window open.
    if (dataWIn* main = dataWIn::openInstance(); main && !main->close()) return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->close()) return false;
    }
    QCoreApplication::quit();
    return true;
}
