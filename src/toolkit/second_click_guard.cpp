#include "toolkit/second_click_guard.h"

#include <QGuiApplication>
#include <QMouseEvent>

void SecondClickGuard::install() {
    static QPointer<SecondClickGuard> guard;
    if (guard || !qApp) return;
    guard = new SecondClickGuard(qApp);
    qApp->installEventFilter(guard);
}

bool SecondClickGuard::eventFilter(QObject* watched, QEvent* event) {
    // Real input reaches a window before any of its widgets; stopping it there keeps it from every widget.
    const QEvent::Type type = event->type();
    if (!watched->isWindowType() ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease))
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const Qt::MouseButton button = mouse->button();
    if (swallowing_ & button) {
        if (type == QEvent::MouseButtonRelease) swallowing_ &= ~button;
        return true;
    }
    if (type != QEvent::MouseButtonPress) return false;

    auto* window = static_cast<QWindow*>(watched);
    // Qt marks the press that makes a double click with the press before it, wherever that one went.
    const bool secondOfDouble = mouse->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
    const bool firstWindowGone =
        pressed_ && pressedIn_ != window && (!pressedIn_ || !pressedIn_->isVisible());
    pressedIn_ = window;
    pressed_ = true;
    if (!secondOfDouble || !firstWindowGone) return false;
    swallowing_ |= button;
    return true;
}
