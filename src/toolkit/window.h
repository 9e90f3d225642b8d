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
    // The content's size that the controls' rectangles are given for.
    QSize designSize() const { return designSize_; }

    // The smallest and largest size of the content. The window itself gets them, with its menu bar, so that
    // the window manager keeps to them.
    void setContentSizeLimits(QSize minimum, QSize maximum);

    // Builds the table's controls in the content area and locks them to its edges.
    QList<QWidget*> addControls(std::span<const ControlSpec> table);

    // The controls keep to the edges of their group box instead of the window's.
    void placeInGroup(const char* group, std::initializer_list<const char*> controls);

    // The controls stay shown when the window is made smaller than they reach; its edge cuts them.
    void cutAtEdge(std::initializer_list<const char*> controls);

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

    // Show on an open window: brings it back if it was minimised, and to the front.
    void Show();
    // Shows the window as a window-modal child of parent (a sheet elsewhere); on a window that is already
    // that, brings it to the front. A minimised parent comes back with it.
    void ShowWithin(QWidget* parent);

    // Return and Enter press this button while it is enabled, wherever the focus is in the window.
    void setDefaultButton(QPushButton* button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void runClosedHook();
    void applySizeLimits();

    QWidget* content_;
    QSize designSize_;
    QSize minimumContent_{0, 0};
    QSize maximumContent_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    bool shownOnce_ = false;
    EdgeLocks* locks_;
    std::function<void()> closedHook_;
    QPointer<QPushButton> defaultButton_;
};
