// The help window: its controls at every size with "OK" kept centred, its two texts, and closing.
#include "app/app.h"
#include "info_windows/help_texts.h"
#include "info_windows/help_win.h"
#include "test_support.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

class TestHelpWindow : public QObject {
    Q_OBJECT
    IsolatedHome home;

private slots:
    // Closes any window a test left open and then delivers deferred deletes, so the next test's
    // helpWIn::instance() starts from no window.
    void cleanup() {
        if (helpWIn* w = helpWIn::openInstance()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void windowAndControls() {
        helpWIn w;
        QCOMPARE(w.windowTitle(), QString("Orvanta: some informations..."));
        QCOMPARE(w.content()->size(), QSize(720, 523));
        QCOMPARE(w.minimumSize(), QSize(360, 340));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));

        // Expected names and geometries, listed in the order the window creates its controls.
        const std::pair<const char*, QRect> controls[] = {
            {"okBtn", {320, 483, 80, 20}},       {"EditField1", {20, 62, 680, 121}},
            {"EditField2", {26, 255, 680, 216}}, {"Label1", {26, 21, 627, 20}},
            {"Label2", {26, 38, 282, 20}},       {"Label3", {20, 223, 282, 20}},
        };
        const QList<QWidget*> made = w.content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Exactly six direct children of content(), so no extra control slips in unchecked.
        QCOMPARE(made.size(), 6);
        for (qsizetype i = 0; i < made.size(); ++i) {
            QCOMPARE(made[i]->objectName(), QString(controls[i].first)); // in creation order
            QCOMPARE(made[i]->geometry(), controls[i].second);
        }
        // OK is the default button of the window.
        QVERIFY(w.okBtn()->isDefault());
        QCOMPARE(
            w.Label1()->text(),
            QStringLiteral(
                "Add a birthday in KDE\u2019s or GNOME\u2019s address book and see it in your calendar"));
        QVERIFY(w.Label2()->text().contains("Orvanta"));
        QCOMPARE(w.Label3()->text(), QString("What are biorhythms?\n"));
        QVERIFY(w.EditField1()->isReadOnly() && w.EditField2()->isReadOnly());
    }

    void headingsAreDrawnFromTheTop() {
        helpWIn w;
        // Both headings must be bold 14-pixel text aligned to the top, with one line height and
        // the first line of text, before Label3's trailing newline, fitting inside the label.
        for (QLabel* heading : {w.Label1(), w.Label3()}) {
            QVERIFY(heading->font().bold());
            QCOMPARE(heading->font().pixelSize(), 14);
            QVERIFY(heading->alignment() & Qt::AlignTop);
            const QFontMetrics metrics = heading->fontMetrics();
            QVERIFY(metrics.height() <= heading->height());
            QVERIFY(metrics.horizontalAdvance(heading->text().section(u'\n', 0, 0)) <= heading->width());
        }
        // Label2 must fit on one line at its fixed width.
        QVERIFY(w.Label2()->fontMetrics().horizontalAdvance(w.Label2()->text()) <= w.Label2()->width());
    }

    void resizing_data() {
        // okLeft is W / 2 - 40 with integer division, which centres the 80-wide button: 721 / 2 =
        // 360 gives 320 like 720 does, and 360 gives 140.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("okLeft");
        QTest::newRow("opening size") << QSize(720, 523) << 320;
        QTest::newRow("odd width: fraction dropped") << QSize(721, 523) << 320;
        QTest::newRow("minimum") << QSize(360, 340) << 140;
        QTest::newRow("large") << QSize(1000, 800) << 460;
    }
    void resizing() {
        QFETCH(QSize, size);
        QFETCH(int, okLeft);
        helpWIn* w = openWindow();
        QVERIFY(w);
        w->resize(size);
        SETTLED_COMPARE(w->content()->size(), size);
        // Only the text areas stretch: both are W - 40 wide, EditField2 is H - 307 tall, 523 - 307
        // = 216 at the opening size, and OK sits 40 above the bottom.
        const int W = size.width(), H = size.height();
        QCOMPARE(w->okBtn()->geometry(), QRect(okLeft, H - 40, 80, 20));
        QVERIFY(w->okBtn()->isVisible());  // centred, it has room at every size
        QVERIFY(w->Label1()->isVisible()); // a narrow window cuts the end of the heading
        QCOMPARE(w->EditField1()->geometry(), QRect(20, 62, W - 40, 121));
        QCOMPARE(w->EditField2()->geometry(), QRect(26, 255, W - 40, H - 307));
        // The headings keep their fixed geometry at every size.
        QCOMPARE(w->Label1()->geometry(), QRect(26, 21, 627, 20));
        QCOMPARE(w->Label3()->geometry(), QRect(20, 223, 282, 20));

        w->resize(W, H + 37); // a change of height alone keeps "OK" centred
        SETTLED_COMPARE(w->content()->height(), H + 37);
        QCOMPARE(w->okBtn()->geometry(), QRect(okLeft, H + 37 - 40, 80, 20));
    }

    void textsShowTheirLineBreaks() {
        helpWIn w;
        // The help texts end lines with '\r' and never '\n'; each '\r' must become its own
        // paragraph, giving count('\r') + 1 blocks with no '\r' left in any block's text.
        const std::pair<QTextEdit*, QString> areas[] = {{w.EditField1(), birthdayHelpText()},
                                                        {w.EditField2(), biorhythmHelpText()}};
        for (const auto& [area, text] : areas) {
            QVERIFY(!text.contains(u'\n'));
            QCOMPARE(area->toPlainText(), QString(text).replace(u'\r', u'\n'));
            QCOMPARE(area->document()->blockCount(), text.count(u'\r') + 1); // one paragraph a line
            for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next())
                QVERIFY(!block.text().contains(u'\r'));
        }
    }

    void helpTexts() {
        const QString birthdays = birthdayHelpText();
        QVERIFY(birthdays.startsWith("Remembering the birthdays of family and friends is important."));
        // The birthday text ends in '\r', which yields an empty last paragraph; the biorhythm text
        // does not.
        QVERIFY(birthdays.endsWith(u'\r'));
        QVERIFY2(birthdays.size() > 850 && birthdays.size() < 1100,
                 qPrintable(QString::number(birthdays.size())));
        // The places the address book is read from, and the calendars that show birthdays.
        for (const char* words : {"~/.local/share/contacts/", "KAddressBook", "Evolution", "KOrganizer",
                                  "Birthdays & Anniversaries", "Refresh list"})
            QVERIFY2(birthdays.contains(words), words);
        // Evolution's books on a server are not read.
        QVERIFY(birthdays.contains(QString::fromUtf8(
            "Orvanta reads only Evolution’s local address books (those under \"On This Computer\").")));

        const QString biorhythms = biorhythmHelpText();
        QVERIFY(biorhythms.startsWith(
            "Biorhythms are a method to predict three cycles in your life based on your "
            "birthday."));
        QVERIFY(!biorhythms.endsWith(u'\r'));
        QVERIFY2(biorhythms.size() > 1250 && biorhythms.size() < 1550,
                 qPrintable(QString::number(biorhythms.size())));
        // The biorhythm text must be plain ASCII, and the failure message shows the offending
        // character.
        for (QChar c : biorhythms)
            QVERIFY2(c.unicode() < 128, qPrintable(QString(c)));
        // The three cycle lengths must appear as written.
        for (const char* words : {"23 days", "28 days", "33 days"})
            QVERIFY2(biorhythms.contains(words), words);
    }

    void textsCannotBeChanged() {
        helpWIn* w = openWindow();
        QVERIFY(w);
        const QString before = w->EditField2()->toPlainText();
        w->EditField2()->setFocus();
        // Typing and a Backspace in the focused read-only area must leave its text unchanged.
        QTest::keyClicks(w->EditField2(), "xyz");
        QTest::keyClick(w->EditField2(), Qt::Key_Backspace);
        QCOMPARE(w->EditField2()->toPlainText(), before);
    }

    void closing_data() {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("OK") << "OK";
        QTest::newRow("Return in a text") << "Return";
        QTest::newRow("close box") << "close box";
    }
    void closing() {
        QFETCH(QString, closeBy);
        // A QPointer turns null once the window is deleted, which shows that closing destroys the
        // window rather than hiding it.
        QPointer<helpWIn> first = openWindow();
        QVERIFY(first);
        first->resize(500, 400);
        // At width 500 OK moves to 500 / 2 - 40 = 210, so the later check of the opening size
        // shows that the reopened window starts afresh.
        SETTLED_COMPARE(first->okBtn()->x(), 210);
        if (closeBy == "OK") {
            QTest::mouseClick(first->okBtn(), Qt::LeftButton);
        } else if (closeBy == "Return") {
            first->EditField1()->setFocus();
            QTest::keyClick(first->EditField1(), Qt::Key_Return);
        } else {
            first->close();
        }
        // Each way of closing must clear the open instance before the deferred delete runs.
        QCOMPARE(helpWIn::openInstance(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);

        // The next one is new, at its opening size.
        helpWIn* next = openWindow();
        QVERIFY(next);
        QCOMPARE(next->content()->size(), QSize(720, 523));
        QCOMPARE(next->okBtn()->geometry(), QRect(320, 483, 80, 20));
    }

    void menuCommandShowsTheOpenWindowAgain() {
        App app;
        ApplicationAddMenuHandlers();
        // The same menu command opens the window the first time and, the second time, leaves the
        // open window as it is; at width 600 OK stays at 600 / 2 - 40 = 260.
        QVERIFY(app.HandleMenu("HelpSomeinformations"));
        helpWIn* w = helpWIn::openInstance();
        QVERIFY(w);
        QVERIFY(exposed(w));
        w->resize(600, 450);
        SETTLED_COMPARE(w->content()->size(), QSize(600, 450));
        QVERIFY(app.HandleMenu("HelpSomeinformations"));
        QCOMPARE(helpWIn::openInstance(), w);
        QCOMPARE(w->content()->size(), QSize(600, 450)); // as the user left it
        QCOMPARE(w->okBtn()->x(), 260);
    }

private:
    // Gives nullptr when exposed reports false, so callers fail through QVERIFY instead of using a
    // window that is not shown.
    helpWIn* openWindow() {
        helpWIn* w = helpWIn::instance();
        return exposed(w) ? w : nullptr;
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
