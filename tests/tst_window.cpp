/*
 * Exercises the window toolkit. EdgeLocks moves and stretches controls as their container leaves
 * its design size, hides controls that lose room, and keeps grouped controls to their group's box.
 * The file also covers the single instance ImplicitWindow gives a Window subclass, the default
 * button, the guard that keeps a double click's second click off a window beneath, and the
 * restoring of minimised windows. SampleWindow builds its controls from a ControlSpec table, and
 * ClickCounter records which mouse events reach it.
 */
#include "test_support.h"
#include "toolkit/controls.h"
#include "toolkit/implicit_window.h"
#include "toolkit/window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class SampleWindow : public Window, public ImplicitWindow<SampleWindow> {
public:
    // The design size is 200 x 100. Each row names a control and gives its kind, design rectangle,
    // locked edges and text; the row named "hidden" ends with values that leave it invisible, as
    // controlsFollowTheirLocksOnResize checks.
    SampleWindow() : Window(200, 100) {
        static const ControlSpec table[] = {
            {"fixed", ControlKind::Label, {10, 10, 50, 20}, LockTopLeft, "fixed"},
            {"stretched", ControlKind::Label, {10, 40, 180, 20}, LockLeft | LockTop | LockRight, "wide"},
            {"corner", ControlKind::Label, {150, 70, 40, 20}, LockRight | LockBottom, "corner"},
            {"hidden", ControlKind::Label, {0, 0, 10, 10}, LockTopLeft, "x", 0, false, false},
        };
        addControls(table);
    }
    // Counts how often the window is opened, so a test can tell a fresh show from a reused window.
    void Event_Open() override { ++opened; }
    // While mayClose is false a close request is refused and close() returns false.
    bool CanClose() override { return mayClose; }

    int opened = 0;
    bool mayClose = true;
};

// Counts the mouse events that reach it.
class ClickCounter : public QWidget {
public:
    int presses = 0, doubleClicks = 0, releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void place_data() {
        QTest::addColumn<int>("locks");
        QTest::addColumn<QRect>("expected");
        // Design 200 x 100, grown to 260 x 130, a control at 20, 30, 40 x 10.
        QTest::newRow("top left") << LockTopLeft << QRect(20, 30, 40, 10);
        // The window grew by 60 x 30. A right lock shifts x by 60, from 20 to 80, and left plus
        // right stretches the width by 60, from 40 to 100. A bottom lock shifts y by 30, from 30
        // to 60, and all four locks grow both dimensions. With no lock the control stays where it
        // is, as with top left.
        QTest::newRow("right") << int(LockTop | LockRight) << QRect(80, 30, 40, 10);
        QTest::newRow("left and right") << int(LockLeft | LockTop | LockRight) << QRect(20, 30, 100, 10);
        QTest::newRow("bottom") << int(LockLeft | LockBottom) << QRect(20, 60, 40, 10);
        QTest::newRow("all") << LockAll << QRect(20, 30, 100, 40);
        QTest::newRow("none") << 0 << QRect(20, 30, 40, 10);
    }
    void place() {
        QFETCH(int, locks);
        QFETCH(QRect, expected);
        QCOMPARE(EdgeLocks::place(QRect(20, 30, 40, 10), locks, QSize(200, 100), QSize(260, 130)), expected);
    }

    void controlsInAGroupKeepToItsEdges() {
        QWidget container;
        container.resize(200, 100);
        QWidget group(&container), inside(&container), stretched(&container);
        EdgeLocks locks(&container, QSize(200, 100));
        // The group, locked top and right, moves from x 100 to 200 as the container widens by 100.
        // Its grouped controls keep their place relative to it, so inside goes from 110 to 210.
        // stretched, though locked on all sides, only moves by 100, because its group did not
        // grow.
        locks.add(&group, QRect(100, 10, 80, 50), LockTop | LockRight);
        locks.add(&inside, QRect(110, 20, 20, 10), LockTopLeft);
        locks.add(&stretched, QRect(105, 40, 70, 15), LockAll);
        locks.setGroup(&inside, &group);
        locks.setGroup(&stretched, &group);
        container.resize(300, 150); // hidden: no resize event, so place by hand
        locks.apply();
        QCOMPARE(group.geometry(), QRect(200, 10, 80, 50));
        QCOMPARE(inside.geometry(), QRect(210, 20, 20, 10));
        QCOMPARE(stretched.geometry(), QRect(205, 40, 70, 15)); // its box keeps its size
    }

    void controlsWithoutRoomGiveWay() {
        QWidget container;
        container.resize(200, 100);
        QWidget box(&container), inBox(&container), left(&container), right(&container), hidden(&container),
            beyond(&container), reaching(&container);
        EdgeLocks locks(&container, QSize(200, 100));
        locks.add(&box, QRect(100, 10, 80, 80), LockAll);
        locks.add(&inBox, QRect(110, 60, 20, 20), LockTopLeft); // keeps to the box's top
        locks.add(&left, QRect(10, 10, 50, 20), LockTopLeft);
        locks.add(&right, QRect(70, 10, 20, 20), LockTop | LockRight);  // comes onto "left" when narrower
        locks.add(&hidden, QRect(70, 15, 20, 10), LockTop | LockRight); // so would this one
        locks.add(&beyond, QRect(205, 92, 20, 6), LockTopLeft);         // the layout puts it outside
        locks.add(&reaching, QRect(190, 70, 20, 20), LockTopLeft); // the layout lets it reach past the edge
        locks.setGroup(&inBox, &box);
        hidden.hide();
        // The container is never shown, so isVisible would be false for every child; isVisibleTo
        // asks whether the child would show within the container.
        const auto shows = [&container](QWidget* w) { return w->isVisibleTo(&container); };

        // Shrinking by 30 x 40 makes box, locked on all sides, 50 x 40, ending at y 50, so inBox
        // at y 60 would fall below it. right moves from x 70 to 40 and overlaps left, which spans
        // x 10 to 60; as the one added later, right is hidden.
        container.resize(170, 60); // hidden: no resize event, so place by hand
        locks.apply();
        QCOMPARE(box.geometry(), QRect(100, 10, 50, 40));
        QVERIFY(!shows(&inBox)); // it would reach below its box
        QVERIFY(shows(&box));
        QVERIFY(shows(&left));
        QCOMPARE(right.geometry(), QRect(40, 10, 20, 20));
        QVERIFY(!shows(&right)); // the later of the two gives way
        QVERIFY(!shows(&beyond));
        QVERIFY(shows(&reaching));

        // At a width of 240, beyond at x 205 plus its 20 pixels fits inside the container, so it
        // shows.
        container.resize(240, 100); // room for all of "beyond"
        locks.apply();
        QVERIFY(shows(&beyond));

        // Back at the design size, every control hidden for lack of room returns, but hidden was
        // hidden by the program and stays so.
        container.resize(200, 100);
        locks.apply();
        QVERIFY(shows(&inBox));
        QVERIFY(shows(&right));
        QVERIFY(!shows(&hidden)); // what the program hides stays hidden
    }

    void controlsFollowTheirLocksOnResize() {
        // instance() creates and shows the window, whose content starts at the design size.
        SampleWindow* w = SampleWindow::instance();
        QCOMPARE(w->content()->size(), QSize(200, 100));
        QCOMPARE(w->control<QLabel>("corner")->geometry(), QRect(150, 70, 40, 20));
        QVERIFY(!w->control<QLabel>("hidden")->isVisible());
        QVERIFY(w->control<QLabel>("fixed")->isVisible());
        w->resize(300, 150);
        // The content must reach the new size before the controls are checked. Then stretched
        // grows by 100 to a width of 280, and corner moves by 100 and 50 to 250, 120, while fixed
        // keeps its place.
        SETTLED_COMPARE(w->content()->size(), QSize(300, 150));
        QCOMPARE(w->control<QLabel>("fixed")->geometry(), QRect(10, 10, 50, 20));
        QCOMPARE(w->control<QLabel>("stretched")->geometry(), QRect(10, 40, 280, 20));
        QCOMPARE(w->control<QLabel>("corner")->geometry(), QRect(250, 120, 40, 20));
        w->close();
    }

    void returnPressesTheDefaultButtonWhileItIsEnabled() {
        Window w(200, 100);
        auto* button = new QPushButton(QStringLiteral("OK"), w.content());
        auto* field = new QLineEdit(w.content());
        w.setDefaultButton(button);
        QVERIFY(button->isDefault());
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::keyClick(&w, Qt::Key_Return);
        // Both Return on the window and Enter from a line edit must click the default button; once
        // the button is disabled, Return gives no click.
        QTest::keyClick(field, Qt::Key_Enter); // from a control that leaves the key to its window
        QCOMPARE(clicks.size(), 2);
        button->setEnabled(false);
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(clicks.size(), 2);
    }

    // A double click whose first click closes a window: its second click must not act on the window that
    // then lies under the pointer.
    void secondClickStaysOutOfTheWindowBelow_data() {
        QTest::addColumn<bool>("firstCloses");
        QTest::addColumn<int>("gap"); // ms from the first press to the second
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("doubleClicks");
        // 150 ms between presses makes a double click. 2,000 ms makes two separate clicks, so the
        // second one reaches the window below as an ordinary press.
        QTest::newRow("the first click closes its window") << true << 150 << 0 << 0;
        QTest::newRow("the first window stays") << false << 150 << 0 << 1; // Qt sends the double click only
        QTest::newRow("two clicks, not a double click") << true << 2000 << 1 << 0;
    }

    void secondClickStaysOutOfTheWindowBelow() {
        QFETCH(bool, firstCloses);
        QFETCH(int, gap);
        QFETCH(int, presses);
        QFETCH(int, doubleClicks);
        SampleWindow program; // the guard comes with the program's first window
        ClickCounter below, first;
        below.setGeometry(100, 100, 80, 60);
        first.setGeometry(100, 100, 80, 60);
        below.show();
        first.show();
        QVERIFY(exposed(&first));
        QVERIFY(exposed(&below));

        // The clicks start 10 s after the last timestamp QTest used, so the first cannot be paired
        // with a click from another test.
        const int time = QTest::lastMouseTimestamp + 10000;
        systemClick(first.windowHandle(), QPoint(20, 20), time);
        QCOMPARE(first.presses, 1);
        // Hiding first stands for a first click that closes its window, so the second click then
        // falls on below.
        if (firstCloses) first.hide();
        systemClick(below.windowHandle(), QPoint(20, 20), time + gap);
        QCOMPARE(below.presses, presses);
        QCOMPARE(below.doubleClicks, doubleClicks);
        // Each press and each double click is followed by one release, so releases must equal
        // their sum.
        QCOMPARE(below.releases, presses + doubleClicks);

        // The next click is the window's own again.
        systemClick(below.windowHandle(), QPoint(20, 20), time + gap + 5000);
        // Five seconds later, well past the double-click gap, the press and its release are
        // delivered again, whatever happened before.
        QCOMPARE(below.presses, presses + 1);
        QCOMPARE(below.releases, presses + doubleClicks + 1);
    }

    void implicitInstanceIsOneWindowUntilClosed() {
        SampleWindow* first = SampleWindow::instance();
        QVERIFY(first->isVisible());
        QCOMPARE(first->opened, 1);
        // A second call to instance() returns the same window and does not open it again.
        QCOMPARE(SampleWindow::instance(), first);
        QCOMPARE(first->opened, 1);

        first->mayClose = false;
        QVERIFY(!first->close());
        // The refused close leaves this window as the open instance.
        QCOMPARE(SampleWindow::openInstance(), first);

        first->mayClose = true;
        QVERIFY(first->close());
        // Once closed there is no open instance, and the next call to instance() builds a new
        // window, opened once and deleted on close. Deleting that window directly also clears the
        // open instance.
        QCOMPARE(SampleWindow::openInstance(), nullptr);
        SampleWindow* second = SampleWindow::instance();
        QCOMPARE(second->opened, 1);
        QVERIFY(second->isVisible());
        QVERIFY(second->testAttribute(Qt::WA_DeleteOnClose));
        delete second;
        QCOMPARE(SampleWindow::openInstance(), nullptr);
    }

    // Asked for again, a minimised window comes back as it was before, and so does the window it is shown
    // within.
    void minimisedWindowComesBack_data() {
        QTest::addColumn<bool>("within");
        QTest::addColumn<bool>("minimiseWindow");
        QTest::addColumn<bool>("minimiseOther");
        QTest::addColumn<Qt::WindowState>("before");
        QTest::newRow("Show") << false << true << false << Qt::WindowNoState;
        QTest::newRow("Show, maximised before") << false << true << false << Qt::WindowMaximized;
        QTest::newRow("within, the window minimised") << true << true << false << Qt::WindowNoState;
        QTest::newRow("within, the other minimised") << true << false << true << Qt::WindowNoState;
        QTest::newRow("within, the other maximised before") << true << false << true << Qt::WindowMaximized;
        QTest::newRow("within, both minimised") << true << true << true << Qt::WindowNoState;
    }
    void minimisedWindowComesBack() {
        QFETCH(bool, within);
        QFETCH(bool, minimiseWindow);
        QFETCH(bool, minimiseOther);
        QFETCH(Qt::WindowState, before);
        Window other(300, 200);
        // Only one window starts in the "before" state: other when the window is shown within it,
        // otherwise the new window itself.
        other.setWindowState(within ? before : Qt::WindowNoState);
        other.show();
        QVERIFY(exposed(&other));
        auto* window = new Window(200, 100);
        if (within)
            window->ShowWithin(&other);
        else {
            window->setWindowState(before);
            window->Show();
        }
        QVERIFY(exposed(window));
        if (minimiseWindow) window->setWindowState(window->windowState() | Qt::WindowMinimized);
        if (minimiseOther) other.setWindowState(other.windowState() | Qt::WindowMinimized);

        // Asking again must clear the minimised flag and restore the state each window had before,
        // checked against before.
        if (within)
            window->ShowWithin(&other);
        else
            window->Show();

        QVERIFY(window->isVisible());
        QCOMPARE(window->windowState(), Qt::WindowStates(within ? Qt::WindowNoState : before));
        QVERIFY(other.isVisible());
        QCOMPARE(other.windowState(), Qt::WindowStates(within ? before : Qt::WindowNoState));
        delete window;
    }
};

// QTEST_MAIN creates the application object these widget tests need.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
