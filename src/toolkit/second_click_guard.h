#pragma once
// A click that closes a window (a day in the date picker, an item of a menu) is often the first of a double
// click. Its second click then reaches whatever lies under the pointer once that window is gone, and acts
// there on something the user never aimed at. This filter on the application swallows such a second click:
// its press, its double click and its release.
#include <QObject>
#include <QPointer>
#include <QWindow>

class SecondClickGuard : public QObject {
public:
    // Installs the one guard on the application; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SecondClickGuard(QObject* parent) : QObject(parent) {}

    QPointer<QWindow> pressedIn_; // the window of the last press
    bool pressed_ = false;
    Qt::MouseButtons swallowing_;
};
