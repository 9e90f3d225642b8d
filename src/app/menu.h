#pragma once
// The one menu bar of the program: File, Edit, an empty menu and Info. Its menus and actions are built once
// and shared by every window that shows them; each action's objectName is its menu item's name.
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class Menu {
public:
    static Menu* instance();

    // The four top-level menus, in order.
    const QList<QMenu*>& menus() const { return menus_; }
    // A top-level menu by name ("UntitledMenu2", "UntitledMenu0", "UntitledMenu4", "Info"), or nullptr.
    QMenu* Child(const QString& name) const;
    // An item (or menu) by name, or nullptr.
    QAction* item(const QString& name) const;
    // Every item that carries a command or a shortcut.
    QList<QAction*> commandActions() const;

    // Shows the menus in a window's menu bar.
    void installInto(QMenuBar* bar) const;
    // Makes the shortcuts work in a window without a menu bar of its own.
    void addShortcutsTo(QWidget* window) const;

private:
    Menu();
    void build();

    QList<QMenu*> menus_;
    QList<QAction*> items_;
};
