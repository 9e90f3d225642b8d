#pragma once
// One implicit instance per window class: instance() hands out the open window of the class, or creates
// it, runs its Open handler and shows it. A window that has closed is never handed out again.
#include <QWidget>

// A class whose new window is always shown by its caller, within another window, says so with
// `static constexpr bool ShownByCaller = true`: shown once on its own first, it would come up twice, and
// a window manager can lose the second showing.
template <typename T>
concept ShownByCaller = requires { requires T::ShownByCaller; };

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
            if constexpr (!ShownByCaller<T>) {
                if (open_ == window) window->show();
            }
        }
        return open_;
    }

    // The open window, or nullptr; never creates one.
    static T* openInstance() { return open_; }

private:
    static inline T* open_ = nullptr;
};
