#include "app/app.h"
#include "main_window/age_in_days.h"
#include "main_window/data_win.h"
#include "test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The age in days and its display in the main window.
class AgeInDaysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ageAndDisplay_data();
    void ageAndDisplay();
    void validAfterError();
    void countsThroughYearZero_data();
    void countsThroughYearZero();
    void howManyDays_data();
    void howManyDays();

private:
    IsolatedHome home_;
    App* app_ = nullptr;
    dataWIn* window_ = nullptr;
};

void AgeInDaysTest::initTestCase() {
    // A zone with a daylight-saving change in the table below.
    qputenv("TZ", "America/New_York");
}

void AgeInDaysTest::init() {
    app_ = new App();
    window_ = new dataWIn();
}

void AgeInDaysTest::cleanup() {
    delete window_;
    delete app_;
}

void AgeInDaysTest::ageAndDisplay_data() {
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("chart");
    QTest::addColumn<qint64>("age");
    QTest::addColumn<QString>("text");
    QTest::newRow("same day") << QDate(2024, 3, 7) << QDate(2024, 3, 7) << 0LL << "0 days old";
    QTest::newRow("one day") << QDate(2024, 3, 6) << QDate(2024, 3, 7) << 1LL << "1 day old";
    QTest::newRow("two days") << QDate(2024, 3, 5) << QDate(2024, 3, 7) << 2LL << "2 days old";
    QTest::newRow("leap year") << QDate(2000, 1, 1) << QDate(2001, 1, 1) << 366LL << "366 days old";
    QTest::newRow("from a leap day") << QDate(2000, 2, 29) << QDate(2001, 2, 28) << 365LL << "365 days old";
    QTest::newRow("leap day to leap day")
        << QDate(1980, 2, 29) << QDate(2024, 2, 29) << 16071LL << "16071 days old";
    QTest::newRow("born 1890") << QDate(1890, 6, 15) << QDate(2024, 3, 7) << 48843LL << "48843 days old";
    QTest::newRow("across daylight saving") << QDate(2024, 3, 9) << QDate(2024, 3, 11) << 2LL << "2 days old";
    QTest::newRow("31st to 31st") << QDate(1970, 1, 31) << QDate(1970, 3, 31) << 59LL << "59 days old";
    QTest::newRow("chart before birth")
        << QDate(2024, 3, 8) << QDate(2024, 3, 7) << -1LL << "Date range error!";
}

void AgeInDaysTest::ageAndDisplay() {
    QFETCH(QDate, birth);
    QFETCH(QDate, chart);
    QFETCH(qint64, age);
    QFETCH(QString, text);
    app_->dayOfBirth = birth.day();
    app_->monthOfBirth = birth.month();
    app_->yearOfBirth = birth.year();
    app_->dayOfCalc = chart.day();
    app_->monthOfCalc = chart.month();
    app_->yearOfCalc = chart.year();
    app_->daysOfLife = 77;

    const qint64 result = window_->calcTheDays();
    QCOMPARE(result, age);
    QCOMPARE(app_->daysOfLife, age < 0 ? 77 : age); // an error keeps the last valid age
    window_->updateDateFld(result);
    QCOMPARE(window_->days()->text(), text);
    const QColor expected = age < 0 ? QColor(255, 0, 0) : QColor(0, 0, 0);
    QCOMPARE(window_->days()->palette().color(QPalette::WindowText), expected);
    QCOMPARE(window_->goBtn()->isEnabled(), age >= 0);
    QCOMPARE(window_->goPrintBtn()->isEnabled(), age >= 0);
}

void AgeInDaysTest::validAfterError() {
    window_->updateDateFld(-1);
    window_->updateDateFld(25);
    QCOMPARE(window_->days()->text(), QStringLiteral("25 days old"));
    QCOMPARE(window_->days()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QVERIFY(window_->goBtn()->isEnabled());
    QVERIFY(window_->goPrintBtn()->isEnabled());
}

// The chart's year steps run on through year 0 (1 BC, a leap year) into the years before it.
void AgeInDaysTest::countsThroughYearZero_data() {
    QTest::addColumn<QList<qint64>>("birth"); // year, month, day
    QTest::addColumn<QList<qint64>>("chart");
    QTest::addColumn<qint64>("age");
    QTest::newRow("year 1 to year 0") << QList<qint64>{1, 3, 10} << QList<qint64>{0, 3, 10} << -365LL;
    QTest::newRow("year 1 to year -1") << QList<qint64>{1, 3, 10} << QList<qint64>{-1, 3, 10} << -731LL;
    QTest::newRow("year 0 to year 1") << QList<qint64>{0, 12, 31} << QList<qint64>{1, 1, 1} << 1LL;
    QTest::newRow("leap day of year 0") << QList<qint64>{0, 2, 28} << QList<qint64>{0, 3, 1} << 2LL;
    // QDate calls 1 BC year -1.
    QTest::newRow("a modern birth") << QList<qint64>{1980, 3, 22} << QList<qint64>{0, 3, 22}
                                    << QDate(1980, 3, 22).daysTo(QDate(-1, 3, 22));
}

void AgeInDaysTest::countsThroughYearZero() {
    QFETCH(QList<qint64>, birth);
    QFETCH(QList<qint64>, chart);
    QFETCH(qint64, age);
    app_->yearOfBirth = birth[0], app_->monthOfBirth = birth[1], app_->dayOfBirth = birth[2];
    app_->yearOfCalc = chart[0], app_->monthOfCalc = chart[1], app_->dayOfCalc = chart[2];
    QCOMPARE(daysFromBirthToChart(*app_), age);
}

void AgeInDaysTest::howManyDays_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<qint64>("days");
    QTest::newRow("January") << 1 << 2023 << 31LL;
    QTest::newRow("April") << 4 << 2023 << 30LL;
    QTest::newRow("February, leap year") << 2 << 2024 << 29LL;
    QTest::newRow("February, 1900") << 2 << 1900 << 28LL;
    QTest::newRow("February, 2000") << 2 << 2000 << 29LL;
}

void AgeInDaysTest::howManyDays() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(qint64, days);
    app_->monthOfCalc = month;
    app_->yearOfCalc = year;
    QCOMPARE(window_->howManyDays(), days);
}

QTEST_MAIN(AgeInDaysTest)
#include "tst_age_in_days.moc"
