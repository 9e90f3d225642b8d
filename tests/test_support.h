#pragma once
// Helpers shared by the tests.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

// Arranges for act to run on the modal dialog of class T as soon as the event loop that shows it starts
// (call this right before the code that runs the dialog). Whatever act leaves open is rejected, so a failed
// check never leaves a test waiting on a modal window. found tells whether the dialog was there.
template <typename T> void whenModal(std::function<void(T*)> act, bool* found = nullptr) {
    QTimer::singleShot(0, [act = std::move(act), found] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (found) *found = dialog != nullptr;
        if (dialog) act(dialog);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* open = qobject_cast<T*>(window); open && open->isVisible()) open->reject();
        }
    });
}
