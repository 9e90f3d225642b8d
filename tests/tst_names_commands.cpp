/*
 * Checks, with data-driven Qt tests, how decideReplaceList and runReplaceList decide whether to
 * ask about unsaved changes, where a save goes and whether replacing the list goes ahead, given a
 * changed flag, list name, path, answer and save outcome. Each replaceList row is checked twice:
 * once as a pure decision with the answer and outcome given up front, and once through callbacks
 * that count how often the question and the save really run. Two smaller tests fix the results of
 * saveTargetFor and suggestedSaveName for new, opened and OrvantaNames lists.
 */
#include "names_list/names_commands.h"

#include <QTest>

class TestNamesCommands : public QObject {
    Q_OBJECT
private slots:
    void replaceList_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<SaveOutcome>("outcome");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<SaveTarget>("save");
        QTest::addColumn<bool>("proceeds");
        using A = Answer;
        using O = SaveOutcome;
        using T = SaveTarget;
        // Rows with this path stand for a list opened from a file, and rows with an empty path for
        // a list never saved.
        const QString file = "/home/u/Friends.txt";
        // flag, list name, path, answer, save outcome -> asks, save target, proceeds
        QTest::newRow("unchanged: no question")
            << "no"
            << "Friends.txt" << file << A::Cancel << O::Failed << false << T::None << true;
        QTest::newRow("unchanged new list") << "no"
                                            << "Untitled"
                                            << "" << A::Cancel << O::Failed << false << T::None << true;
        // No skips the save, so even a Failed outcome must not block the replacement.
        QTest::newRow("No: goes ahead unsaved")
            << "yes"
            << "Friends.txt" << file << A::No << O::Failed << true << T::None << true;
        QTest::newRow("Cancel or Escape: nothing happens")
            << "yes"
            << "Friends.txt" << file << A::Cancel << O::Saved << true << T::None << false;
        QTest::newRow("Yes with a file: in place")
            << "yes"
            << "Friends.txt" << file << A::Yes << O::Saved << true << T::InPlace << true;
        // A failed save keeps the current list, just as Cancel does.
        QTest::newRow("Yes, in-place save fails: stops")
            << "yes"
            << "Friends.txt" << file << A::Yes << O::Failed << true << T::InPlace << false;
        QTest::newRow("Yes without a file: save as") << "yes"
                                                     << "Untitled"
                                                     << "" << A::Yes << O::Saved << true << T::SaveAs << true;
        QTest::newRow("Yes, save dialog cancelled: stops")
            << "yes"
            << "Untitled"
            << "" << A::Yes << O::Cancelled << true << T::SaveAs << false;
        QTest::newRow("Yes, save as fails: stops") << "yes"
                                                   << "Untitled"
                                                   << "" << A::Yes << O::Failed << true << T::SaveAs << false;
        // The name OrvantaNames sends the save to SaveAs even when a path is set, as in the
        // saveGoesWhere rows.
        QTest::newRow("Yes on an imported list with a path: save as")
            << "yes"
            << "OrvantaNames" << file << A::Yes << O::Saved << true << T::SaveAs << true;
        QTest::newRow("Yes on an imported list: save as")
            << "yes"
            << "OrvantaNames"
            << "" << A::Yes << O::Cancelled << true << T::SaveAs << false;
        // An empty flag is taken as changed, so the question is asked and Cancel stops.
        QTest::newRow("any flag but no counts as changed")
            << ""
            << "Friends.txt" << file << A::Cancel << O::Saved << true << T::None << false;
    }
    void replaceList() {
        QFETCH(QString, flag);
        QFETCH(QString, listName);
        QFETCH(QString, path);
        QFETCH(Answer, answer);
        QFETCH(SaveOutcome, outcome);
        QFETCH(bool, asks);
        QFETCH(SaveTarget, save);
        QFETCH(bool, proceeds);

        // Pure form: the answer and outcome are passed in whether or not the decision uses them.
        const ReplaceDecision decided = decideReplaceList(flag, listName, path, answer, outcome);
        QCOMPARE(decided.asks, asks);
        QCOMPARE(decided.save, save);
        QCOMPARE(decided.proceeds, proceeds);

        // Run as a window does: the question and the save happen only when the decision needs them.
        int questions = 0;
        QList<SaveTarget> saves;
        const ReplaceDecision ran = runReplaceList(
            flag, listName, path,
            [&] {
                ++questions;
                return answer;
            },
            [&](SaveTarget target) {
                saves << target;
                return outcome;
            });
        // The question callback must run exactly once when asks is true and never otherwise; for
        // example, an unchanged row expects 0.
        QCOMPARE(questions, asks ? 1 : 0);
        // The save callback must get exactly the decided target once, or never be called for None,
        // so the Cancel row expects no saves even though its outcome is Saved.
        QCOMPARE(saves, save == SaveTarget::None ? QList<SaveTarget>{} : QList<SaveTarget>{save});
        QCOMPARE(ran.asks, asks);
        QCOMPARE(ran.save, save);
        QCOMPARE(ran.proceeds, proceeds);
    }

    void saveGoesWhere_data() {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SaveTarget>("target");
        QTest::newRow("new list") << "Untitled"
                                  << "" << SaveTarget::SaveAs;
        QTest::newRow("opened file") << "Friends.txt"
                                     << "/home/u/Friends.txt" << SaveTarget::InPlace;
        QTest::newRow("imported list with a path") << "OrvantaNames"
                                                   << "/home/u/x" << SaveTarget::SaveAs;
        // The list name alone decides here, even though the path's file name matches it.
        QTest::newRow("opened file named OrvantaNames") << "OrvantaNames"
                                                        << "/home/u/OrvantaNames" << SaveTarget::SaveAs;
    }
    void saveGoesWhere() {
        QFETCH(QString, listName);
        QFETCH(QString, path);
        QFETCH(SaveTarget, target);
        QCOMPARE(saveTargetFor(listName, path), target);
    }

    void suggestedName() {
        QCOMPARE(suggestedSaveName("Untitled"), QString("Untitled"));
        QCOMPARE(suggestedSaveName("Friends.txt"), QString("Friends.txt"));
        // Only OrvantaNames gets a suffix; the other names come back unchanged.
        QCOMPARE(suggestedSaveName("OrvantaNames"), QString("OrvantaNames imported"));
    }
};

// No application object is created, so these functions run with no window at all.
QTEST_APPLESS_MAIN(TestNamesCommands)
#include "tst_names_commands.moc"
