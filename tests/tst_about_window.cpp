// The about window: its controls, the picture and link looks under the pointer, the links and the donation
// button handing their addresses to the desktop, and closing.
#include "app/app.h"
#include "app/pictures.h"
#include "info_windows/about_win.h"
#include "test_support.h"
#include "toolkit/canvas.h"
#include "toolkit/mouse_label.h"
#include "toolkit/seams.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

bool shows(Canvas* canvas, const QPixmap& picture) {
    return !picture.isNull() && canvas->backdrop().toImage() == picture.toImage();
}

bool looksPlain(MouseLabel* label) {
    return !label->underline() && label->palette().color(QPalette::WindowText) == QColor(0, 0, 0);
}

bool looksHovered(MouseLabel* label) {
    return label->underline() && label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT
    IsolatedHome home;

private slots:
    void init() {
        urls.clear();
        told.clear();
        openUrlAnswer = true;
        seams().urlOpener = [] { return QString(); };
        seams().openUrl = [this](const QUrl& url) {
            urls << url.toString();
            return openUrlAnswer;
        };
        seams().tell = [this](QWidget*, const QString& text) { told << text; };
    }

    void cleanup() {
        if (aboutWin* w = aboutWin::openInstance()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetSeams();
    }

    void windowAndControls() {
        aboutWin w;
        QCOMPARE(w.windowTitle(), QString("Untitled"));
        QCOMPARE(w.size(), QSize(574, 283));
        QCOMPARE(w.minimumSize(), QSize(574, 283));
        QCOMPARE(w.maximumSize(), QSize(574, 283));
        QCOMPARE(w.windowModality(), Qt::ApplicationModal);
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        const std::pair<const char*, QRect> controls[] = {
            {"Rectangle1", {20, 22, 319, 240}}, {"Canvas1", {21, 23, 317, 238}},
            {"Label1", {356, 12, 197, 43}},     {"PushButton1", {416, 243, 80, 20}},
            {"Label2", {356, 48, 186, 20}},     {"Label3", {356, 66, 186, 20}},
            {"Label4", {356, 214, 197, 12}},    {"Label5", {356, 197, 197, 12}},
            {"Label6", {356, 104, 209, 26}},    {"BevelButton1", {356, 135, 200, 50}},
        };
        const QList<QWidget*> made = w.content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(made.size(), 10);
        for (qsizetype i = 0; i < made.size(); ++i) {
            QCOMPARE(made[i]->objectName(), QString(controls[i].first)); // in creation order
            QCOMPARE(made[i]->geometry(), controls[i].second);
        }

        QCOMPARE(w.Label1()->text(), QString("Orvanta"));
        QCOMPARE(w.Label2()->text(), QString("Version 3.5.1"));
        QCOMPARE(w.Label6()->text(),
                 QString("This application is free,\nbut donate via PayPal if you'd like. ;)"));
        QVERIFY(shows(w.Canvas1(), bioGraph()));
        QVERIFY(w.PushButton1()->isDefault());
        QToolButton* donate = w.BevelButton1();
        QVERIFY(donate->text().isEmpty());
        QCOMPARE(donate->iconSize(), QSize(180, 40));
        QCOMPARE(donate->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w.Canvas1()->focusPolicy(), Qt::NoFocus);
        QVERIFY(looksPlain(w.Label4()) && looksPlain(w.Label5()));
    }

    void showsTheProjectVersion() {
        QCOMPARE(QString(ORVANTA_VERSION), QString("3.5.1"));
        aboutWin w;
        QCOMPARE(w.Label2()->text(), QString("Version " ORVANTA_VERSION));
    }

    void textsFit() {
        aboutWin w;
        for (QLabel* label : w.content()->findChildren<QLabel*>()) {
            const QFontMetrics metrics = label->fontMetrics();
            const QStringList lines = label->text().split(u'\n');
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= label->width(), qPrintable(label->objectName()));
            QVERIFY2(metrics.lineSpacing() * (lines.size() - 1) + metrics.height() <= label->height(),
                     qPrintable(label->objectName()));
        }
    }

    void hover_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("picture") << "Canvas1";
        QTest::newRow("web page") << "Label4";
        QTest::newRow("e-mail") << "Label5";
    }
    void hover() {
        QFETCH(QString, control);
        aboutWin* w = openWindow();
        QVERIFY(w);
        QWidget* target = w->control<QWidget>(control.toLatin1().constData());
        QVERIFY(target);
        auto hovered = [&] {
            if (auto* canvas = qobject_cast<Canvas*>(target)) return shows(canvas, kelo05());
            return looksHovered(static_cast<MouseLabel*>(target));
        };
        auto plain = [&] {
            if (auto* canvas = qobject_cast<Canvas*>(target)) return shows(canvas, bioGraph());
            return looksPlain(static_cast<MouseLabel*>(target));
        };
        const QPoint outside(350, 275); // beside "OK", on no control
        for (int pass = 0; pass < 2; ++pass) {
            QTest::mouseMove(w, outside);
            SETTLED_VERIFY(plain());
            QTest::mouseMove(w, target->geometry().center());
            SETTLED_VERIFY(hovered());
        }
        QTest::mouseMove(w, outside);
        SETTLED_VERIFY(plain());
    }

    // A link closes the window once its address is handed over; when that fails at once, the user is told
    // and the window stays with the address in it. The desktop's opener tells only by how it ends, so its
    // failure is told when it ends.
    void linkPress_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("opener"); // its status; none: Qt hands the address over
        QTest::addColumn<bool>("desktopTakesIt");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("expectedTold");
        const int none = -1;
        const QString web = "https://www.orvanta.example/";
        const QString mail = "mailto:info@orvanta.example";
        const QStringList webNotOpened{"No program could open the link \"" + apart(web) + "\"."};
        const QStringList mailNotOpened{"No program could open the link \"" + apart("info@orvanta.example") +
                                        "\"."};
        QTest::newRow("web page") << "Label4" << none << true << web << QStringList();
        QTest::newRow("web page, nothing opens it") << "Label4" << none << false << web << webNotOpened;
        QTest::newRow("e-mail") << "Label5" << none << true << mail << QStringList();
        QTest::newRow("e-mail, nothing opens it") << "Label5" << none << false << mail << mailNotOpened;
        QTest::newRow("opener takes the web page") << "Label4" << 0 << false << web << QStringList();
        QTest::newRow("opener takes the e-mail") << "Label5" << 0 << false << mail << QStringList();
        QTest::newRow("opener: no mail program") << "Label5" << 3 << true << mail << mailNotOpened;
        QTest::newRow("opener: the browser failed") << "Label4" << 4 << true << web << webNotOpened;
        QTest::newRow("opener: no such file") << "Label4" << 2 << true << web << webNotOpened;
        // The session ending, say: no answer about the address.
        QTest::newRow("opener killed by a signal")
            << "Label4" << StandInOpener::killedBy(SIGKILL) << true << web << QStringList();
    }
    void linkPress() {
        QFETCH(QString, label);
        QFETCH(int, opener);
        QFETCH(bool, desktopTakesIt);
        QFETCH(QString, address);
        QFETCH(QStringList, expectedTold);
        openUrlAnswer = desktopTakesIt;
        const StandInOpener standIn(opener);
        if (opener >= 0) seams().urlOpener = [&standIn] { return standIn.program(); };
        QPointer<aboutWin> w = openWindow();
        QVERIFY(w);
        auto* link = w->control<MouseLabel>(label.toLatin1().constData());
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(2, link->height() - 2)); // anywhere on the label
        const bool closes = opener >= 0 || desktopTakesIt;
        QCOMPARE(aboutWin::openInstance(), closes ? nullptr : w.data());
        QCOMPARE(w && w->isVisible(), !closes);
        finishOpeners();
        QCOMPARE(urls + standIn.addresses(), QStringList{address});
        QCOMPARE(told, expectedTold);
        QCOMPARE(openers().size(), 0);
    }

    void donationKeepsTheWindowOpen() {
        aboutWin* w = openWindow();
        QVERIFY(w);
        QTest::mouseClick(w->BevelButton1(), Qt::LeftButton);
        QTest::mouseClick(w->BevelButton1(), Qt::LeftButton);
        const QString page = "https://www.orvanta.example/paypal.php?app=Orvanta";
        QCOMPARE(urls, QStringList({page, page}));
        QCOMPARE(aboutWin::openInstance(), w);
        QVERIFY(w->isVisible());
        QVERIFY(told.isEmpty());

        openUrlAnswer = false;
        QTest::mouseClick(w->BevelButton1(), Qt::LeftButton);
        QCOMPARE(told, QStringList{"No program could open the link \"" + apart(page) + "\"."});
        QCOMPARE(aboutWin::openInstance(), w);
    }

    // An opener may run as long as the program it started: nothing is said while it runs, and the window
    // is not held up; a failure is told when it ends, after the window has closed too. Every press hands its
    // address over, also while the last opener of it still runs; failures of an address that end while its
    // message is up add none, and once the message is answered, the next failure is told again.
    void openerFailureIsToldWhenItEnds_data() {
        QTest::addColumn<QStringList>("controls");  // pressed in turn; a link in a new window once it closed
        QTest::addColumn<QStringList>("addresses"); // told, once each
        QTest::addColumn<bool>("windowStays");
        const QString web = "https://www.orvanta.example/";
        const QString donation = "https://www.orvanta.example/paypal.php?app=Orvanta";
        const QString link = "Label4";
        const QString button = "BevelButton1";
        QTest::newRow("link") << QStringList{link} << QStringList{web} << false;
        QTest::newRow("donation") << QStringList{button} << QStringList{donation} << true;
        QTest::newRow("donation pressed three times")
            << QStringList{button, button, button} << QStringList{donation} << true;
        QTest::newRow("link pressed in three windows")
            << QStringList{link, link, link} << QStringList{web} << false;
        QTest::newRow("donation, then the link, each twice")
            << QStringList{button, button, link, link} << QStringList{donation, web} << false;
    }
    void openerFailureIsToldWhenItEnds() {
        QFETCH(QStringList, controls);
        QFETCH(QStringList, addresses);
        QFETCH(bool, windowStays);
        const StandInOpener standIn(3, true);
        seams().urlOpener = [&standIn] { return standIn.program(); };
        QList<QWidget*> toldOver;
        seams().tell = [&](QWidget* parent, const QString& text) {
            told << text;
            toldOver << parent;
            // A message box is modal: the other openers end, and tell, while it is up.
            finishOpeners();
        };
        QPointer<aboutWin> w;
        const auto pressInTurn = [&](const QStringList& pressed) {
            for (const QString& control : pressed) {
                if (!w) w = openWindow();
                QVERIFY(w);
                QTest::mouseClick(w->control<QWidget>(control.toLatin1().constData()), Qt::LeftButton, {},
                                  QPoint(2, 2));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        };
        pressInTurn(controls);
        QCOMPARE(bool(w), windowStays);
        QVERIFY(told.isEmpty());

        standIn.release(int(controls.size()));
        finishOpeners();
        QStringList tried = standIn.addresses();
        QCOMPARE(tried.size(), controls.size());
        QStringList expectedTold;
        for (const QString& address : addresses)
            expectedTold << "No program could open the link \"" + apart(address) + "\".";
        // Openers tried side by side end in either order.
        tried.removeDuplicates();
        tried.sort();
        addresses.sort();
        QCOMPARE(tried, addresses);
        QStringList toldSorted = told;
        toldSorted.sort();
        expectedTold.sort();
        QCOMPARE(toldSorted, expectedTold);
        QCOMPARE(toldOver, QList<QWidget*>(told.size(), windowStays ? w.data() : nullptr));

        // Answered, the message comes again for the next failure.
        const QStringList toldBefore = told;
        pressInTurn({controls.constLast()});
        standIn.release();
        finishOpeners();
        QCOMPARE(standIn.addresses().size(), controls.size() + 1);
        QCOMPARE(told.size(), toldBefore.size() + 1);
        QVERIFY(toldBefore.contains(told.constLast()));
        QCOMPARE(openers().size(), 0);
    }

    void nextWindowStartsPlain_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("OK") << "OK";
        QTest::newRow("Return") << "Return";
        QTest::newRow("close box") << "close box";
    }
    void nextWindowStartsPlain() {
        QFETCH(QString, closeBy);
        QPointer<aboutWin> first = openWindow();
        QVERIFY(first);
        first->Canvas1_MouseEnter(first->Canvas1());
        first->Label4_MouseEnter(first->Label4());
        first->Label5_MouseEnter(first->Label5());
        if (closeBy == "OK")
            QTest::mouseClick(first->PushButton1(), Qt::LeftButton);
        else if (closeBy == "Return")
            QTest::keyClick(first, Qt::Key_Return);
        else
            first->close();
        QCOMPARE(aboutWin::openInstance(), nullptr);
        QVERIFY(urls.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        aboutWin* next = aboutWin::instance();
        QVERIFY(shows(next->Canvas1(), bioGraph()));
        QVERIFY(looksPlain(next->Label4()));
        QVERIFY(looksPlain(next->Label5()));
    }

    void menuCommandShowsOneWindow() {
        App app;
        ApplicationAddMenuHandlers();
        QVERIFY(app.HandleMenu("About"));
        aboutWin* w = aboutWin::openInstance();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(app.HandleMenu("About"));
        QCOMPARE(aboutWin::openInstance(), w);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* widget) { return qobject_cast<aboutWin*>(widget) != nullptr; }),
                 1);
    }

private:
    aboutWin* openWindow() {
        aboutWin* w = aboutWin::instance();
        return exposed(w) ? w : nullptr;
    }

    QStringList urls;
    QStringList told;
    bool openUrlAnswer = true;
};

QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
