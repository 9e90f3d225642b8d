#include "toolkit/window.h"

#include "toolkit/second_click_guard.h"

#include <QCloseEvent>
#include <QShowEvent>

Window::Window(int width, int height, QWidget* parent)
    : QMainWindow(parent), content_(new QWidget(this)), designSize_(width, height) {
    SecondClickGuard::install(); // for every window and dialog of the program, from its first window on
    content_->setObjectName(QStringLiteral("content"));
    content_->resize(width, height);
    setCentralWidget(content_);
    locks_ = new EdgeLocks(content_, QSize(width, height));
    resize(width, height);
}

Window::~Window() {
    runClosedHook();
}

QList<QWidget*> Window::addControls(std::span<const ControlSpec> table) {
    QList<QWidget*> controls = createControls(table, content_);
    locks_->addTable(table, controls);
    locks_->apply();
    return controls;
}

void Window::placeInGroup(const char* group, std::initializer_list<const char*> controls) {
    QWidget* box = control<QWidget>(group);
    for (const char* name : controls)
        locks_->setGroup(control<QWidget>(name), box);
    locks_->apply();
}

void Window::Show() {
    show();
    raise();
    activateWindow();
}

void Window::showEvent(QShowEvent* event) {
    // The window's record gives the size of its content; a menu bar comes on top of it.
    if (!shownOnce_ && menuWidget()) resize(designSize_ + QSize(0, menuWidget()->sizeHint().height()));
    shownOnce_ = true;
    QMainWindow::showEvent(event);
}

void Window::closeEvent(QCloseEvent* event) {
    if (!CanClose()) {
        event->ignore();
        return;
    }
    event->accept();
    runClosedHook();
}

void Window::runClosedHook() {
    if (!closedHook_) return;
    auto hook = std::move(closedHook_);
    closedHook_ = nullptr;
    hook();
}
