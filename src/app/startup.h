#pragma once

// Brings the program up: file types, the application object, the menu handlers, the preferences and the
// main window. The QApplication must exist. Returns the application object, which the caller keeps.
class App;
App* startApplication();
