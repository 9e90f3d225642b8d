#include "app/app.h"
#include "main_window/birthday_text.h"

#include <QtTest>

class BirthdayTextTest : public QObject {
    Q_OBJECT
private slots:
    void writeFromApp_data();
    void writeFromApp();
    void read_data();
    void read();
    void everyDayOfALeapYearReadsBack();
};

void BirthdayTextTest::writeFromApp_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded") << 5 << 3 << 1970 << "1970-03-05";
    QTest::newRow("last day of the year") << 31 << 12 << 1999 << "1999-12-31";
    QTest::newRow("leap day") << 29 << 2 << 2000 << "2000-02-29";
    QTest::newRow("before 1904") << 1 << 1 << 1890 << "1890-01-01";
    QTest::newRow("year 70") << 5 << 3 << 70 << "0070-03-05";
    QTest::newRow("year 195") << 5 << 3 << 195 << "195-03-05";
    QTest::newRow("no birth date") << 0 << 0 << 0 << "";
}

void BirthdayTextTest::writeFromApp() {
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, text);
    App app;
    app.dayOfBirth = day;
    app.monthOfBirth = month;
    app.yearOfBirth = year;
    QCOMPARE(birthdayTextOf(app), text);
}

void BirthdayTextTest::read_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: the text gives no date
    QTest::newRow("ten characters") << "1970-03-05" << QDate(1970, 3, 5);
    QTest::newRow("two-digit year") << "70-03-05" << QDate(1970, 3, 5);
    QTest::newRow("one-digit year") << "5-03-05" << QDate(195, 3, 5); // "19" and the digit
    QTest::newRow("zero-padded year 70") << "0070-03-05" << QDate(70, 3, 5);
    QTest::newRow("zero-padded year 1") << "0001-03-05" << QDate(1, 3, 5);
    QTest::newRow("zero-padded year 99") << "0099-12-31" << QDate(99, 12, 31);
    QTest::newRow("unpadded fields") << "1970-3-5" << QDate(1970, 3, 5);
    QTest::newRow("other separator") << "1970/03/05" << QDate(1970, 3, 5);
    QTest::newRow("date and time") << "1953-10-15T23:10:00Z" << QDate(1953, 10, 15);
    QTest::newRow("blanks around") << " 1999-12-31 " << QDate(1999, 12, 31);
    QTest::newRow("before 1904") << "1890-06-15" << QDate(1890, 6, 15);
    QTest::newRow("30 February") << "1970-02-30" << QDate();
    QTest::newRow("29 February, no leap year") << "1900-02-29" << QDate();
    QTest::newRow("month 13") << "1970-13-01" << QDate();
    QTest::newRow("day 0") << "1970-03-00" << QDate();
    QTest::newRow("year 0") << "0000-03-05" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("letters") << "abcd-ef-gh" << QDate();
    QTest::newRow("negative year") << "-5-03-05" << QDate();
    QTest::newRow("no separators") << "19700305" << QDate();
}

void BirthdayTextTest::read() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> read = readBirthdayText(text);
    QCOMPARE(read.has_value(), date.isValid());
    if (read) QCOMPARE(*read, date);
}

void BirthdayTextTest::everyDayOfALeapYearReadsBack() {
    for (QDate date(1996, 1, 1); date.year() == 1996; date = date.addDays(1)) {
        const QString text = birthdayText(date);
        QCOMPARE(text.size(), 10);
        QCOMPARE(readBirthdayText(text), std::optional<QDate>(date));
    }
    // Early years read back as themselves, not as years of the 1900s.
    for (const QDate date : {QDate(1, 1, 1), QDate(99, 12, 31), QDate(100, 2, 28)})
        QCOMPARE(readBirthdayText(birthdayText(date)), std::optional<QDate>(date));
}

QTEST_GUILESS_MAIN(BirthdayTextTest)
#include "tst_birthday_text.moc"
