#include "toolkit/window.h"

#include "toolkit/second_click_guard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

Window::Window(int width, int height, QWidget* parent)
    : QMainWindow(parent), content_(new QWidget(this)), designSize_(width, height) {
    SecondClickGuard::install(); // for every window and dialog of the program, from its first window on
    content_->setObjectName(QStringLiteral("content"));
    content_->resize(width, height);
    setCentralWidget(content_);
    locks_ = new EdgeLocks(content_, QSize(width, height));
    locks_->setPlacedHook([this] { Event_Resizing(); });
    resize(width, height);
}

Window::~Window() {
    locks_->setPlacedHook(nullptr); // the controls outlive this part of the window
    runClosedHook();
}

void Window::setContentSizeLimits(QSize minimum, QSize maximum) {
    minimumContent_ = minimum;
    maximumContent_ = maximum;
    applySizeLimits();
}

void Window::applySizeLimits() {
    const QSize menu(0, menuWidget() ? menuWidget()->sizeHint().height() : 0);
    setMinimumSize(minimumContent_ + menu);
    setMaximumSize((maximumContent_ + menu).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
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

void Window::cutAtEdge(std::initializer_list<const char*> controls) {
    for (const char* name : controls)
        locks_->letCutAtEdge(control<QWidget>(name));
    locks_->apply();
}

namespace {

// show() leaves a minimised window minimised; its other state (maximised) comes back with it.
void unminimise(QWidget* window) {
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

} // namespace

void Window::Show() {
    unminimise(this);
    show();
    raise();
    activateWindow();
}

void Window::ShowWithin(QWidget* parent) {
    if (parentWidget() != parent || windowModality() != Qt::WindowModal) {
        // Parent and modality take effect only on a hidden window.
        hide();
        setParent(parent, windowFlags());
        setWindowModality(Qt::WindowModal);
        // Where a sheet would drop down: centred along the top of the parent.
        if (parent) {
            const QRect area = parent->window()->geometry();
            move(area.x() + (area.width() - width()) / 2, area.y());
        }
    }
    // Shown within a window the user cannot see, it would show over nothing.
    if (parent) {
        QWidget* other = parent->window();
        unminimise(other);
        other->raise();
    }
    Show();
}

void Window::setDefaultButton(QPushButton* button) {
    if (defaultButton_) defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button) button->setDefault(true);
}

void Window::keyPressEvent(QKeyEvent* event) {
    if (defaultButton_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        defaultButton_->click(); // does nothing while the button is disabled
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Window::showEvent(QShowEvent* event) {
    // The window's record gives the size of its content; a menu bar comes on top of it.
    if (!shownOnce_) {
        applySizeLimits();
        if (menuWidget()) resize(designSize_ + QSize(0, menuWidget()->sizeHint().height()));
    }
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
