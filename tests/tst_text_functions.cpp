/*
 * Checks, through table-driven Qt tests, the text helpers from toolkit/text_functions.h. They
 * parse a leading number, truncate a double to a saturated qint64 and pick a 1-based field. They
 * also clean cell text of direction controls, count and cut by characters rather than UTF-16
 * units, and wrap names or outside text in first-strong isolates. Each *_data slot adds columns
 * and rows that QTest feeds, one row at a time, to the slot of the same name without the suffix.
 */
#include "toolkit/text_functions.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestTextFunctions : public QObject {
    Q_OBJECT
private slots:
    // Val reads only the number at the start of the text. Leading blanks are skipped and trailing
    // letters stop it, so "12abc" gives 12. An exponent without digits is ignored, so "2e" gives
    // 2. Text with no number at all, including a lone dot or a digit outside ASCII, gives 0 rather
    // than an error.
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << "128" << 128.0;
        QTest::newRow("fraction") << "12.9" << 12.9;
        QTest::newRow("negative") << "-12.9" << -12.9;
        QTest::newRow("plus") << "+5" << 5.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        QTest::newRow("leading blanks") << "  7" << 7.0;
        QTest::newRow("lone dot") << "." << 0.0;
        QTest::newRow("leading dot") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("dangling exponent") << "2e" << 2.0;
        QTest::newRow("non-ascii digits") << QString::fromUtf8("\u0663") << 0.0;
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Val(text), expected);
    }

    // 1e400 lies beyond the largest double, about 1.8e308, so the parse must saturate to infinity
    // rather than fall back to 0; for the negative form only the sign is checked.
    void valOverflowGivesInfinity() {
        QVERIFY(std::isinf(Val("1e400")));
        QVERIFY(Val("-1e400") < 0);
    }

    // truncToInt cuts toward zero, so 12.9 gives 12 and -12.9 gives -12. It clamps values outside
    // qint64: 99999999999999999999 is about 1e20, above the maximum of about 9.22e18, so it gives
    // the maximum, as infinity does. NaN has no integer and must give 0.
    void truncToInt_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        constexpr qint64 maxInt = std::numeric_limits<qint64>::max();
        constexpr qint64 minInt = std::numeric_limits<qint64>::min();
        QTest::newRow("12.9") << 12.9 << qint64(12);
        QTest::newRow("-12.9") << -12.9 << qint64(-12);
        QTest::newRow("0.99") << 0.99 << qint64(0);
        QTest::newRow("20 digits") << Val("99999999999999999999") << maxInt;
        QTest::newRow("-20 digits") << Val("-99999999999999999999") << minInt;
        QTest::newRow("infinity") << Val("1e400") << maxInt;
        QTest::newRow("minus infinity") << Val("-1e400") << minInt;
        QTest::newRow("nan") << std::nan("") << qint64(0);
    }
    void truncToInt() {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(::truncToInt(value), expected);
    }

    // Fields are counted from 1. Field 0, a field past the last one, or any field of empty text
    // gives an empty string, and text without a separator is its own first field.
    void nthField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "a\tb\tc" << qint64(1) << "a";
        QTest::newRow("last") << "a\tb\tc" << qint64(3) << "c";
        QTest::newRow("past the end") << "a\tb" << qint64(3) << "";
        QTest::newRow("empty middle") << "a\t\tc" << qint64(2) << "";
        QTest::newRow("no separator") << "abc" << qint64(1) << "abc";
        QTest::newRow("zero") << "a\tb" << qint64(0) << "";
        QTest::newRow("empty text") << "" << qint64(1) << "";
    }
    void nthField() {
        QFETCH(QString, text);
        QFETCH(qint64, n);
        QFETCH(QString, expected);
        QCOMPARE(NthField(text, "\t", n), expected);
    }

    // An embedding, override or isolate left open would turn what follows a name, the birth date printed
    // after it included; like the other control characters, none is kept. The single marks belong to Hebrew
    // and Arabic written correctly, and stay. A line break becomes one blank, a CR LF pair too.
    void plainCellTextDropsDirectionControls_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Each control is put both inside the word and at its end, so a row passes only if every
        // occurrence is removed, not just a trailing one.
        const struct {
            const char* name;
            char16_t mark;
        } controls[] = {
            {"left-to-right embedding", 0x202A},    {"right-to-left embedding", 0x202B},
            {"pop directional formatting", 0x202C}, {"left-to-right override", 0x202D},
            {"right-to-left override", 0x202E},     {"left-to-right isolate", 0x2066},
            {"right-to-left isolate", 0x2067},      {"first strong isolate", 0x2068},
            {"pop directional isolate", 0x2069},
        };
        for (const auto& c : controls)
            QTest::newRow(c.name) << QStringLiteral("Sm") + QChar(c.mark) + "ith" + QChar(c.mark) << "Smith";
        // The override goes and the tab becomes one blank, so "Smith", override, tab, "1970" gives
        // "Smith 1970".
        QTest::newRow("override and tab") << QStringLiteral("Smith\u202E\t1970") << "Smith 1970";
        QTest::newRow("CR LF is one line break") << "Anna\r\nMaria"
                                                 << "Anna Maria";
        // Only CR followed by LF is merged. In "A\rB\n\rC" the lone CR gives one blank, while LF
        // followed by CR gives two, so the result is "A B  C".
        QTest::newRow("CR alone is one, LF CR two") << "A\rB\n\rC"
                                                    << "A B  C";
        QTest::newRow("right-to-left letters stay")
            << QStringLiteral("\u0633\u0645\u064A\u0631") << QStringLiteral("\u0633\u0645\u064A\u0631");
        // U+200C is invisible but changes how the letters beside it join, so it is kept, just as
        // the direction marks in the rows below are.
        QTest::newRow("a non-joiner in a name stays")
            << QStringLiteral("\u0645\u06CC\u200C\u0631") << QStringLiteral("\u0645\u06CC\u200C\u0631");
        QTest::newRow("right-to-left mark stays")
            << QStringLiteral("\u05D0\u05D1\u05D9\u200F") << QStringLiteral("\u05D0\u05D1\u05D9\u200F");
        QTest::newRow("left-to-right mark stays")
            << QStringLiteral("\u200EAnna") << QStringLiteral("\u200EAnna");
        QTest::newRow("Arabic letter mark stays") << QStringLiteral("\u061C\u0633\u0645\u064A\u0631")
                                                  << QStringLiteral("\u061C\u0633\u0645\u064A\u0631");
        // In one string the override is dropped while the marks on both sides stay, in their
        // order.
        QTest::newRow("marks stay, an override goes")
            << QStringLiteral("\u200F\u202E\u05D0\u200E") << QStringLiteral("\u200F\u05D0\u200E");
    }
    void plainCellTextDropsDirectionControls() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(plainCellText(text), expected);
    }

    // A name of emoji or of characters beyond the first 65,536 takes two UTF-16 units a character; cut
    // between them, the lone half was saved as "?".
    void leftCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qsizetype>("characters"); // of the text
        const QString kichi = QStringLiteral("\U00020BB7");
        const QString cake = QStringLiteral("\U0001F382");
        // high and low are the two UTF-16 halves of one pair, used alone below to build ill-formed
        // text.
        const QChar high = kichi[0];
        const QChar low = kichi[1];
        QTest::newRow("shorter") << "Anna" << qsizetype(10) << "Anna" << qsizetype(4);
        QTest::newRow("ASCII cut") << "Anna" << qsizetype(2) << "An" << qsizetype(4);
        QTest::newRow("nothing") << "Anna" << qsizetype(0) << "" << qsizetype(4);
        // A negative count is treated as zero.
        QTest::newRow("below nothing") << kichi << qsizetype(-1) << "" << qsizetype(1);
        QTest::newRow("empty") << "" << qsizetype(3) << "" << qsizetype(0);
        // A count of 1 takes both units of the first pair. With "a" before a pair, a count of 1
        // stops before the pair rather than keeping its high half.
        QTest::newRow("a pair is one character") << kichi + kichi << qsizetype(1) << kichi << qsizetype(2);
        QTest::newRow("cut after a letter before a pair")
            << "a" + kichi << qsizetype(1) << "a" << qsizetype(2);
        QTest::newRow("cut after a pair")
            << kichi + "a" + cake << qsizetype(2) << kichi + "a" << qsizetype(3);
        QTest::newRow("exactly the pairs") << kichi + cake << qsizetype(2) << kichi + cake << qsizetype(2);
        // 999 letters and two pairs make 1,001 characters in 1,003 units; cutting at 1,000 keeps
        // the letters and the first pair, 1,001 units.
        QTest::newRow("999 letters and two pairs") << QString(999, u'a') + kichi + kichi << qsizetype(1000)
                                                   << QString(999, u'a') + kichi << qsizetype(1001);
        QTest::newRow("1,001 pairs") << kichi.repeated(1001) << qsizetype(1000) << kichi.repeated(1000)
                                     << qsizetype(1001);
        // A half without its partner counts as one character: "a", high, "b" is three characters,
        // and a count of 2 keeps "a" and the high half.
        QTest::newRow("a lone high half is a character of its own")
            << QString("a") + high + "b" << qsizetype(2) << QString("a") + high << qsizetype(3);
        QTest::newRow("a lone low half is a character of its own")
            << QString(low) + kichi << qsizetype(1) << QString(low) << qsizetype(2);
        // A high half followed by another high half is lone too, so the pair after it stays whole
        // and is cut off entirely.
        QTest::newRow("a high half before a pair")
            << QString(high) + kichi << qsizetype(1) << QString(high) << qsizetype(2);
    }
    void leftCharacters() {
        QFETCH(QString, text);
        QFETCH(qsizetype, count);
        QFETCH(QString, expected);
        QFETCH(qsizetype, characters);
        QCOMPARE(::leftCharacters(text, count), expected);
        QCOMPARE(characterCount(text), characters);
    }

    // 1,000 characters, whatever their size in UTF-16.
    void fitsNameLength_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        const QString kichi = QStringLiteral("\U00020BB7");
        const QString cake = QStringLiteral("\U0001F382");
        QTest::newRow("1,000 letters") << QString(1000, u'a') << true;
        QTest::newRow("1,001 letters") << QString(1001, u'a') << false;
        // 600 emoji are 1,200 UTF-16 units but only 600 characters, and 1,000 emoji, 2,000 units,
        // still fit. The limit falls between 1,000 and 1,001 characters, whatever the mix of
        // letters and pairs.
        QTest::newRow("600 emoji") << cake.repeated(600) << true;
        QTest::newRow("600 kichi") << kichi.repeated(600) << true;
        QTest::newRow("1,000 emoji") << cake.repeated(1000) << true;
        QTest::newRow("1,001 emoji") << cake.repeated(1001) << false;
        QTest::newRow("999 emoji and two letters") << cake.repeated(999) + "ab" << false;
        QTest::newRow("1,000 letters and an emoji") << QString(1000, u'a') + cake << false;
        // 2,000 unpaired high halves count as 2,000 characters, not 1,000 pairs, so they do not
        // fit.
        QTest::newRow("2,000 lone halves") << QString(2000, kichi[0]) << false;
    }
    void fitsNameLength() {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QCOMPARE(::fitsNameLength(text), fits);
    }

    // Drawn with the birth date after it, a full name holding right-to-left letters is one run, its words
    // inside; a Latin one is drawn as it always was.
    void isolatedName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isolated");
        QTest::newRow("Latin") << "Anna Rossi" << false;
        QTest::newRow("empty") << "" << false;
        // Latin digits and an emoji leave the name as it is. An Arabic-Indic digit, a
        // right-to-left letter above U+FFFF, or any one of the three direction marks is enough to
        // wrap it.
        QTest::newRow("digits") << "Anna 2" << false;
        QTest::newRow("emoji") << QStringLiteral("\U0001F382") << false;
        QTest::newRow("Hebrew") << QStringLiteral("\u05D0\u05D1\u05D9 \u05DB\u05D4\u05DF") << true;
        QTest::newRow("Hebrew last name") << QStringLiteral("Anna \u05DB\u05D4\u05DF") << true;
        QTest::newRow("Arabic") << QStringLiteral("\u0633\u0645\u064A\u0631") << true;
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("Anna \u0663") << true;
        // This letter is a surrogate pair, so the check must look at whole code points, not single
        // UTF-16 units.
        QTest::newRow("right-to-left beyond 65,536") << QStringLiteral("\U0001E900") << true;
        QTest::newRow("left-to-right mark") << QStringLiteral("Anna\u200E") << true;
        QTest::newRow("right-to-left mark") << QStringLiteral("Anna\u200F") << true;
        QTest::newRow("Arabic letter mark") << QStringLiteral("\u061CAnna") << true;
    }
    void isolatedName() {
        QFETCH(QString, name);
        QFETCH(bool, isolated);
        // Wrapping puts U+2068 first strong isolate before the name and U+2069 pop directional
        // isolate after it; otherwise the same string comes back.
        QCOMPARE(::isolatedName(name), isolated ? QChar(0x2068) + name + QChar(0x2069) : name);
    }

    // Outside text put among a message's words: one isolated run that ends what began inside it, whatever it
    // holds. Each paragraph is a run of its own, since a paragraph's end closes every run.
    void isolatedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("isolated");
        const QString open(QChar(0x2068)), close(QChar(0x2069));
        QTest::newRow("a path") << "/home/anna/list.txt" << open + "/home/anna/list.txt" + close;
        // Even empty text gets an opening and a closing isolate.
        QTest::newRow("empty") << "" << open + close;
        QTest::newRow("an override, ended by the run's end")
            << QStringLiteral("Anna\u202Eevil") << open + QStringLiteral("Anna\u202Eevil") + close;
        // Isolate controls inside the text are removed, so a stray U+2069 cannot end the outer run
        // before an override that follows it, as the next row checks.
        QTest::newRow("isolates left out")
            << QStringLiteral("\u2066A\u2067n\u2068n\u2069a") << open + "Anna" + close;
        QTest::newRow("a closing isolate, then an override")
            << QStringLiteral("Anna\u2069\u202Eevil") << open + QStringLiteral("Anna\u202Eevil") + close;
        // Line breaks stay outside the runs and split the text: each side is wrapped on its own,
        // and CR LF is kept together as one break.
        QTest::newRow("a line break, then an override")
            << QStringLiteral("Anna\n\u202Eevil")
            << open + "Anna" + close + '\n' + open + QStringLiteral("\u202Eevil") + close;
        QTest::newRow("CR LF stays one break")
            << "a\r\nb" << open + 'a' + close + "\r\n" + open + 'b' + close;
        // A paragraph separator at the start is left outside with no empty run before it, unlike
        // wholly empty text, which still gets a run.
        QTest::newRow("a paragraph separator first")
            << QStringLiteral("\u2029b") << QStringLiteral("\u2029") + open + 'b' + close;
    }
    void isolatedText() {
        QFETCH(QString, text);
        QFETCH(QString, isolated);
        QCOMPARE(::isolatedText(text), isolated);
    }

    // Left, Right and Mid never fail on short input: a count that is negative or too large is
    // clipped. Mid counts its start from 1, so 6 in "1970-03-05" is the first digit of "03". A
    // start past the end gives an empty string, and Mid without a length runs to the end.
    void leftMidRight() {
        QCOMPARE(Left("1970", 2), QString("19"));
        QCOMPARE(Left("70", 4), QString("70"));
        QCOMPARE(Left("70", -1), QString());
        QCOMPARE(Right("1970-03-05", 2), QString("05"));
        QCOMPARE(Right("5", 2), QString("5"));
        QCOMPARE(Mid("1970-03-05", 6, 2), QString("03"));
        QCOMPARE(Mid("1970-03-05", 9), QString("05"));
        QCOMPARE(Mid("abc", 5, 2), QString());
        QCOMPARE(Mid("abc", 2, 10), QString("bc"));
        QCOMPARE(Str(-42), QString("-42"));
    }
};

// QTEST_APPLESS_MAIN runs these tests without creating an application object.
QTEST_APPLESS_MAIN(TestTextFunctions)
#include "tst_text_functions.moc"
