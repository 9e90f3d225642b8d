#pragma once
// One implicit instance per window class: instance() hands out the open window of the class, or creates
// it, runs its Open handler and shows it. A window that has closed is never handed out again.
#include <QWidget>

template <typename T> class ImplicitWindow {
public:
    static T* instance() {
        if (!open_) {
            T* window = new T();
            open_ = window;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setClosedHook([window] {
                if (open_ == window) open_ = nullptr;
            });
            window->Event_Open();
            if (open_ == window) window->show();
        }
        return open_;
    }

    // The open window, or nullptr; never creates one.
    static T* openInstance() { return open_; }

private:
    static inline T* open_ = nullptr;
};
