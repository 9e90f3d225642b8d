#pragma once
#include <QFont>

// The font of every text that the layouts leave at the default size, also in the chart and on paper.
QFont applicationFont();

// What the program sets on its own process before anything else. The program and the tests that write under
// a file-size limit call it alike.
void setUpProcess();

// What the program sets on the QApplication before any window exists: its name, its look and its plain-text
// message boxes. The program and the tests that look at windows call it alike.
void setUpApplication();

// Brings the program up: file types, the application object, the menu handlers, the preferences and the
// main window. The QApplication must exist. Returns the application object, which the caller keeps.
class App;
App* startApplication();
