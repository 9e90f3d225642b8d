#pragma once
// The application object: the state every window shares, the menu handlers and the preferences.
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>

class dataWIn;

class App : public QObject {
    Q_OBJECT
public:
    App();
    ~App() override;

    // The one application object; nullptr before start-up has created it.
    static App* instance();

    qint64 daysOfLife = 0;
    qint64 monthOfBirth = 0;
    qint64 dayOfBirth = 0; // 0: no birth date chosen yet
    qint64 yearOfBirth = 0;
    qint64 dayOfCalc = 0;
    qint64 monthOfCalc = 0;
    qint64 yearOfCalc = 0;
    qint64 maxDaysInMonth = 0;
    QString bioName;
    qint64 bkgndColorR = 0;
    qint64 bkgndColorG = 0;
    qint64 bkgndColorB = 0;
    qint64 fisicoColorR = 0;
    qint64 fisicoColorG = 0;
    qint64 fisicoColorB = 0;
    qint64 emotivoColorB = 0;
    qint64 emotivoColorR = 0;
    qint64 intellColorG = 0;
    qint64 intellColorB = 0;
    qint64 fisicoThickness = 0;
    qint64 emotivoThickness = 0;
    qint64 intellThickness = 0;
    qint64 emotivoColorG = 0;
    qint64 intellColorR = 0;
    qint64 gridThickness = 0;
    qint64 gridColorR = 0;
    qint64 gridColorG = 0;
    qint64 gridColorB = 0;
    QStringList monthNames = QStringList(13); // elements 0 to 12; 0 stays empty
    qint64 winTop = 0;
    qint64 winLeft = 0;
    qint64 winWidth = 0;
    qint64 winHeight = 0;
    QString ok = QStringLiteral("true");
    QString bioNameLast;

    // The 23 values the preferences file keeps, in file order.
    std::array<qint64*, 23> preferenceValues();

    // Application events.
    void Event_Open();
    void Event_Close();

    // Menu handlers, each bound by its menu item's name.
    bool newBio_Action();
    bool colors_Action();
    bool FileImportNames_Action();
    bool FileOpenNames_Action();
    bool FileSavenames_Action();
    bool FileSaveNamesAs_Action();
    bool FileNewNamesList_Action();
    bool About_Action();
    bool HelpSomeinformations_Action();

    // Preferences file.
    void loadPrefs();
    void savePrefs();
    void setDefaults();
    static QString preferencesPath();

    // Names-list files. saveNames tells the user and returns false when the file could not be written.
    bool saveNames(const QString& path);
    void loadNames();
    void importNames();
    void saveNamesAs();
    void newList();
    // Offers to save an unsaved names list; false when the user cancelled or the save did not happen, so that
    // whatever was to replace or close the list must not.
    bool askToSaveNamesList(dataWIn* window);

    // Menu dispatch: the handler registered under a menu item's name.
    using MenuHandler = bool (App::*)();
    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool HasMenuHandler(const QString& itemName) const;
    // Runs the handler of the item; false when none is registered.
    bool HandleMenu(const QString& itemName);

    // The one way out of the program: asks every window to close (the main window may ask about unsaved
    // work first) and quits when all have closed. False when something stayed open.
    bool Quit();

private:
    std::map<QString, MenuHandler> menuHandlers_;
};

// Registers the menu handlers of App by menu item name.
void ApplicationAddMenuHandlers();
