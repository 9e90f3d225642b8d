#include "app/menu.h"

#include "app/app.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <map>

namespace {

enum class Kind { Item, Quit, Separator, Empty };

struct ItemRow {
    const char* name;
    const char* text;
    const char* shortcut;
    Kind kind;
};

struct MenuRow {
    const char* name;
    const char* title;
    std::initializer_list<ItemRow> items;
};

// Runs an editing command on the focused text field, if any.
void editFocused(const char* command) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focus)) {
        if (qstrcmp(command, "clear") == 0) {
            if (field->hasSelectedText()) field->del(); // Clear removes the selection, never a lone character
        } else
            QMetaObject::invokeMethod(field, command);
    } else if (auto* area = qobject_cast<QTextEdit*>(focus)) {
        if (qstrcmp(command, "clear") == 0)
            area->textCursor().removeSelectedText();
        else
            QMetaObject::invokeMethod(area, command);
    }
}

} // namespace

Menu* Menu::instance() {
    static Menu* menu = new Menu(); // lives as long as the program
    return menu;
}

Menu::Menu() {
    build();
}

void Menu::build() {
    const MenuRow rows[] = {
        {"UntitledMenu2",
         "File",
         {
             {"newBio", "Orvanta dates...", "Ctrl+N", Kind::Item},
             {"FileNewNamesList", "New Names list", "Ctrl+Shift+N", Kind::Item},
             {"UntitledSeparator", "-", "", Kind::Separator},
             {"FileOpenNames", "Open Names...", "Ctrl+O", Kind::Item},
             {"FileImportNames", "Import Names from Orvanta v1.8x...", "", Kind::Item},
             {"UntitledSeparator0", "-", "", Kind::Separator},
             {"FileSaveNames", "Save Names...", "Ctrl+S", Kind::Item},
             {"FileSaveNamesAs", "Save Names as....", "Ctrl+Shift+S", Kind::Item},
             {"UntitledSeparator1", "-", "", Kind::Separator},
             {"colors", "Color settings...", "Ctrl+K", Kind::Item},
             {"FileQuit", "Quit", "Ctrl+Q", Kind::Quit},
             {"About", "About Orvanta", "", Kind::Item},
             {"UntitledMenu7", "", "", Kind::Empty},
         }},
        {"UntitledMenu0",
         "Edit",
         {
             {"EditUndo", "Undo", "Ctrl+Z", Kind::Item},
             {"UntitledMenu1", "-", "", Kind::Separator},
             {"EditCut", "Cut", "Ctrl+X", Kind::Item},
             {"EditCopy", "Copy", "Ctrl+C", Kind::Item},
             {"EditPaste", "Paste", "Ctrl+V", Kind::Item},
             {"EditClear", "Clear", "", Kind::Item},
             {"UntitledMenu6", "", "", Kind::Empty},
             {"UntitledMenu5", "", "", Kind::Empty},
         }},
        {"UntitledMenu4", "", {}},
        {"Info", "Info", {{"HelpSomeinformations", "Some informations ...", "", Kind::Item}}},
    };

    for (const MenuRow& row : rows) {
        auto* menu = new QMenu(QString::fromUtf8(row.title));
        menu->setObjectName(QString::fromLatin1(row.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(row.name));
        // A menu or item without a caption carries nothing; it is kept but not shown.
        menu->menuAction()->setVisible(!menu->title().isEmpty());
        menus_.append(menu);
        for (const ItemRow& item : row.items) {
            // The "-" caption of a separator only says what it is: a separator is a bare line.
            const bool separator = item.kind == Kind::Separator;
            auto* action = separator ? new QAction(menu) : new QAction(QString::fromUtf8(item.text), menu);
            action->setObjectName(QString::fromLatin1(item.name));
            action->setSeparator(separator);
            if (item.kind == Kind::Empty) action->setVisible(false);
            if (*item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            menu->addAction(action);
            items_.append(action);

            const QString name = action->objectName();
            if (item.kind == Kind::Quit) {
                QObject::connect(action, &QAction::triggered, [] {
                    if (App* app = App::instance())
                        app->Quit();
                    else
                        QCoreApplication::quit();
                });
            } else if (name.startsWith(QLatin1String("Edit"))) {
                static const std::map<QString, const char*> commands = {{"EditUndo", "undo"},
                                                                        {"EditCut", "cut"},
                                                                        {"EditCopy", "copy"},
                                                                        {"EditPaste", "paste"},
                                                                        {"EditClear", "clear"}};
                const char* command = commands.at(name);
                QObject::connect(action, &QAction::triggered, [command] { editFocused(command); });
            } else if (item.kind == Kind::Item) {
                QObject::connect(action, &QAction::triggered, [name] {
                    if (App* app = App::instance()) app->HandleMenu(name);
                });
            }
        }
    }
}

QMenu* Menu::Child(const QString& name) const {
    for (QMenu* menu : menus_)
        if (menu->objectName() == name) return menu;
    return nullptr;
}

QAction* Menu::item(const QString& name) const {
    for (QAction* action : items_)
        if (action->objectName() == name) return action;
    if (QMenu* menu = Child(name)) return menu->menuAction();
    return nullptr;
}

QList<QAction*> Menu::commandActions() const {
    QList<QAction*> actions;
    for (QAction* action : items_)
        if (!action->isSeparator() && action->isVisible()) actions.append(action);
    return actions;
}

void Menu::installInto(QMenuBar* bar) const {
    for (QMenu* menu : menus_)
        bar->addMenu(menu);
}

void Menu::addShortcutsTo(QWidget* window) const {
    for (QAction* action : commandActions())
        if (!action->shortcut().isEmpty()) window->addAction(action);
}
