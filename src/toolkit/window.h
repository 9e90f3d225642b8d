#pragma once
// The base of the program's plain windows: a content area of fixed design size holding the controls in
// window coordinates, edge locks applied on resize, and the hook that lets ImplicitWindow forget a closed
// window.
#include "toolkit/controls.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <initializer_list>

class QPushButton;

class Window : public QMainWindow {
    Q_OBJECT
public:
    // width and height are the content's design size; the window opens at that size.
    Window(int width, int height, QWidget* parent = nullptr);
    ~Window() override;

    QWidget* content() const { return content_; }

    // Builds the table's controls in the content area and locks them to its edges.
    QList<QWidget*> addControls(std::span<const ControlSpec> table);

    // The controls keep to the edges of their group box instead of the window's.
    void placeInGroup(const char* group, std::initializer_list<const char*> controls);

    // A control of this window by name; nullptr when there is none of that class.
    template <typename T> T* control(const char* name) const {
        return content_->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    // Runs when the window is created through its accessor, before it is shown.
    virtual void Event_Open() {}
    // Asked before the window closes; false keeps it open.
    virtual bool CanClose() { return true; }
    // Runs whenever the edge locks have placed the controls for a new content size.
    virtual void Event_Resizing() {}

    // Called once when the window has closed for good (set by ImplicitWindow).
    void setClosedHook(std::function<void()> hook) { closedHook_ = std::move(hook); }

    // Show on an open window: brings it to the front.
    void Show();

    // Return and Enter press this button while it is enabled, wherever the focus is in the window.
    void setDefaultButton(QPushButton* button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void runClosedHook();

    QWidget* content_;
    QSize designSize_;
    bool shownOnce_ = false;
    EdgeLocks* locks_;
    std::function<void()> closedHook_;
    QPointer<QPushButton> defaultButton_;
};
