#include "contacts/address_book.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringBuilder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// "first|last|1980-03-22", or "first|last|" for a contact without a birth date.
QString describe(const Contact& c) {
    return c.firstName + u'|' + c.lastName + u'|' + c.birthday.toString(Qt::ISODate);
}

QStringList describe(const QList<Contact>& contacts) {
    QStringList lines;
    for (const Contact& c : contacts)
        lines.append(describe(c));
    return lines;
}

QByteArray card(const QByteArray& lines) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
}

const QString corpus = QStringLiteral(ORVANTA_TEST_DATA "/vcard");

} // namespace

class TestAddressBook : public QObject {
    Q_OBJECT
    QTemporaryDir home;

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    }

    void corpusBirthdays_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QMap<QString, QStringList> expected;
        for (const QString& file : QDir(corpus).entryList({"*.vcf"}, QDir::Files))
            expected[file];
        const QList<QByteArray> rows = readBytes(corpus + "/EXPECTED.tsv").split('\n');
        for (const QByteArray& row : rows.mid(1)) {
            const QList<QByteArray> cells = row.trimmed().split('\t');
            if (cells.size() != 4) continue;
            expected[QString::fromUtf8(cells[0])].append(
                QString::fromUtf8(cells[1] + '|' + cells[2] + '|' + cells[3]));
        }
        QVERIFY(expected.size() > 10);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
    }

    // Exactly the expected people of each real-world file have a full birth date.
    void corpusBirthdays() {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        QStringList withBirthday;
        for (const Contact& c : AddressBook::parseVCards(readBytes(corpus + '/' + file)))
            if (c.birthday.isValid()) withBirthday.append(describe(c));
        QCOMPARE(withBirthday, expected);
    }

    void corpusCards_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        const QString n4 = QStringLiteral("Ñ Ñ Ñ Ñ");
        QTest::newRow("android, quoted-printable with soft breaks")
            << "John_Doe_ANDROID.vcf"
            << QStringList{"||", "||", "|" + n4 + "|", "|" + n4 + " Ñ Ñ Ñ Ñ Ñ Ñ Ñ|", "Ñ Ñ Ñ|Ñ Ñ|", "|ÑÑÑÑ|"};
        QTest::newRow("three cards") << "gmail-list.vcf"
                                     << QStringList{"Arnold|Smith|", "Chris|Beatle|", "Doug|White|"};
        QTest::newRow("lower-case markers, FN only")
            << "rfc2426-example.vcf" << QStringList{"Frank|Dawson|", "Tim|Howes|"};
        QTest::newRow("birthday without a year") << "rfc6350-example.vcf" << QStringList{"Simon|Perreault|"};
    }

    void corpusCards() {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(AddressBook::parseVCards(readBytes(corpus + '/' + file))), expected);
    }

    void parse_data() {
        QTest::addColumn<QByteArray>("vcf");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("2.1 quoted-printable, soft breaks inside a character")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                   "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller-L=\r\n=C3=BCdenscheid;J=C3=\r\n"
                   "=BCrgen;;;\r\nBDAY:19800322\r\nEND:VCARD\r\n")
            << QStringList{"Jürgen|Müller-Lüdenscheid|1980-03-22"};
        QTest::newRow("2.1 bare QUOTED-PRINTABLE, Latin-1")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:2.1\r\nN;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Br=FCck;Ren=E9e\r\n"
                   "END:VCARD\r\n")
            << QStringList{"Renée|Brück|"};
        QTest::newRow("Latin-1 bytes without a charset") << card("N:Br\xfc"
                                                                 "ck;Ren\xe9"
                                                                 "e\r\n")
                                                         << QStringList{"Renée|Brück|"};
        QTest::newRow("windows-1252")
            << card("N;CHARSET=windows-1252:O\x92Neil;Zo\xeb\r\n") << QStringList{"Zoë|O’Neil|"};
        // An escape switches ISO-2022-JP to two-byte characters: one value left so must not change the next.
        QTest::newRow("ISO-2022-JP value ending in two-byte characters")
            << card("N;CHARSET=ISO-2022-JP:Doe;\x1b$B4A\r\n") + card("N;CHARSET=ISO-2022-JP:Roe;Jane\r\n")
            << QStringList{"漢|Doe|", "Jane|Roe|"};
        QTest::newRow("folded lines, CRLF")
            << card("N:Daw\r\n son;Fr\r\n\tank;;;\r\nBD\r\n AY:1953-\r\n 10-15\r\n")
            << QStringList{"Frank|Dawson|1953-10-15"};
        QTest::newRow("folded lines, LF")
            << QByteArray("BEGIN:VCARD\nVERSION:3.0\nN:Daw\n son;Frank\nBDAY:1953\n -10-15\nEND:VCARD\n")
            << QStringList{"Frank|Dawson|1953-10-15"};
        QTest::newRow("lower-case keywords, group prefixes")
            << QByteArray("begin:vcard\nversion:3.0\nitem1.n:Doe;John;;;\nitem2.bday;value=date:1980-03-22\n"
                          "end:vcard\n")
            << QStringList{"John|Doe|1980-03-22"};
        QTest::newRow("several cards, CR line ends")
            << QByteArray("BEGIN:VCARD\rN:A;Ann\rBDAY:19700101\rEND:VCARD\rBEGIN:VCARD\rN:B;Bob\rEND:VCARD\r")
            << QStringList{"Ann|A|1970-01-01", "Bob|B|"};
        QTest::newRow("FN when N gives no name")
            << card("FN:Frank Dawson\r\n") + card("N:;;;;\r\nFN:Dawson, Frank\r\n") + card("FN:Cher\r\n") +
                   card("FN:Mary Ann Evans\r\n")
            << QStringList{"Frank|Dawson|", "Frank|Dawson|", "Cher||", "Mary Ann|Evans|"};
        QTest::newRow("backslash escapes")
            << card("N:O\\;Neil\\, Jr.;Mary\\nAnn;;;\r\n") << QStringList{"Mary Ann|O;Neil, Jr.|"};
        const QByteArray photo(2 * 1024 * 1024, 'A');
        QByteArray folded;
        for (int i = 0; i < 2000; ++i)
            folded += " QUFBQUFBQUFBQUFBQUFBQUFBQUFB:QUFB;QUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFB\r\n";
        QTest::newRow("long photo lines")
            << card("N:Doe;John\r\nPHOTO;ENCODING=b;TYPE=JPEG:" + photo + "\r\nBDAY:1980-03-22\r\n") +
                   "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Roe;Jane\r\nPHOTO;ENCODING=BASE64;JPEG:QUFB\r\n" +
                   folded + "\r\nBDAY:19810423\r\nEND:VCARD\r\n"
            << QStringList{"John|Doe|1980-03-22", "Jane|Roe|1981-04-23"};
        QTest::newRow("2.1 AGENT card inside a card")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Boss;Anna\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\n"
                   "N:Helper;Bob\r\nBDAY:19700101\r\nEND:VCARD\r\nBDAY:19600505\r\nEND:VCARD\r\n")
            << QStringList{"Anna|Boss|1960-05-05"};
        QTest::newRow("agent's card holding an agent's card")
            << QByteArray("BEGIN:VCARD\nVERSION:2.1\nN:Boss;Anna\nAGENT:\nBEGIN:VCARD\nN:Helper;Bob\nAGENT:\n"
                          "BEGIN:VCARD\nN:Aide;Cy\nEND:VCARD\nBDAY:19700101\nEND:VCARD\nBDAY:19600505\n"
                          "END:VCARD\n") +
                   card("N:Roe;Jane\r\n")
            << QStringList{"Anna|Boss|1960-05-05", "Jane|Roe|"};
        QTest::newRow("one LF in a file of CR lines")
            << QByteArray("BEGIN:VCARD\rN:A;Ann\rBDAY:19700101\rEND:VCARD\rBEGIN:VCARD\rN:B;Bob\n"
                          "END:VCARD\rBEGIN:VCARD\rN:C;Cy\r\r\nEND:VCARD\r")
            << QStringList{"Ann|A|1970-01-01", "Bob|B|", "Cy|C|"};
        QTest::newRow("quoted-printable value ending in =")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:Doe;John=\r\n"
                          "END:VCARD\r\nBEGIN:VCARD\r\nN:Roe;Jane\r\nEND:VCARD\r\n")
            << QStringList{"John|Doe|", "Jane|Roe|"};
        QTest::newRow("quoted-printable value ending in an escape")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Doe;Ren=C3=A9\r\n"
                   "END:VCARD\r\n")
            << QStringList{"René|Doe|"};
        QTest::newRow("control characters in names") << card(QByteArray("N:Do\x01"
                                                                        "e;An\0na\r\n",
                                                                        14)) +
                                                            card("FN:Jane\\nRoe\x1b\r\n")
                                                     << QStringList{"Anna|Doe|", "Jane|Roe|"};
        QTest::newRow("direction controls in names")
            << card("N:Smith\xe2\x80\xae;Anna\xe2\x81\xa6\r\n") + card("FN:Jane \xe2\x80\xabRoe\r\n")
            << QStringList{"Anna|Smith|", "Jane|Roe|"};
        // Right-to-left and left-to-right marks belong to correctly written Hebrew and Arabic.
        QTest::newRow("direction marks in names stay")
            << card("N:\xd7\x9b\xd7\x94\xd7\x9f\xe2\x80\x8f;\xe2\x80\x8e"
                    "Anna\r\n") +
                   card("FN:Jane \xe2\x80\x8fRoe\xd8\x9c\r\n")
            << QStringList{QString::fromUtf8("\xe2\x80\x8e"
                                             "Anna|\xd7\x9b\xd7\x94\xd7\x9f\xe2\x80\x8f|"),
                           QString::fromUtf8("Jane|\xe2\x80\x8fRoe\xd8\x9c|")};
        QTest::newRow("card without END, card cut off at the end of the file")
            << QByteArray("BEGIN:VCARD\nN:A;Ann\nBDAY:19700101\nBEGIN:VCARD\nN:B;Bob\nEND:VCARD\n"
                          "BEGIN:VCARD\nN:C;Cy\nBDAY:1970-0")
            << QStringList{"Ann|A|1970-01-01", "Bob|B|"};
        QTest::newRow("a name given again and again")
            << card("FN:\r\nFN:\x01\r\nFN: \r\nFN:Jane Roe\r\nN:;\r\nN:Doe;John\r\n") +
                   card("BDAY:--0322\r\nBDAY:x\r\nBDAY:\r\nBDAY:1980-03-22\r\nN:Roe;Jane\r\n")
            << QStringList{"John|Doe|", "Jane|Roe|"};
        QTest::newRow("byte order mark, garbage around a card")
            << "\xEF\xBB\xBF" + card("N:Doe;John\r\nBDAY:19800322\r\n") +
                   QByteArray("\0\xff\xfe:;\r\nBDAY:1\r\n", 15) + card("N:Roe;Jane\r\n")
            << QStringList{"John|Doe|1980-03-22", "Jane|Roe|"};
    }

    void parse() {
        QFETCH(QByteArray, vcf);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(AddressBook::parseVCards(vcf)), expected);
    }

    void birthday_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("basic") << QByteArray("BDAY:19800322") << QDate(1980, 3, 22);
        QTest::newRow("extended") << QByteArray("BDAY;VALUE=date:1980-03-22") << QDate(1980, 3, 22);
        QTest::newRow("one-digit month and day") << QByteArray("BDAY:1980-3-2") << QDate(1980, 3, 2);
        QTest::newRow("time, UTC") << QByteArray("BDAY:1953-10-15T23:10:00Z") << QDate(1953, 10, 15);
        QTest::newRow("time, zone ahead")
            << QByteArray("BDAY:1953-10-15T00:30:00+14:00") << QDate(1953, 10, 15);
        QTest::newRow("basic time") << QByteArray("BDAY:19531015T231000-0500") << QDate(1953, 10, 15);
        QTest::newRow("1890") << QByteArray("BDAY:1890-01-31") << QDate(1890, 1, 31);
        QTest::newRow("leap day") << QByteArray("BDAY:2000-02-29") << QDate(2000, 2, 29);
        QTest::newRow("no year") << QByteArray("BDAY:--0203") << QDate();
        QTest::newRow("no year, extended") << QByteArray("BDAY:--02-03") << QDate();
        QTest::newRow("day only") << QByteArray("BDAY:---03") << QDate();
        QTest::newRow("year only") << QByteArray("BDAY:1985") << QDate();
        QTest::newRow("year and month") << QByteArray("BDAY:1985-04") << QDate();
        QTest::newRow("Apple, year omitted")
            << QByteArray("BDAY;X-APPLE-OMIT-YEAR=1604:1604-02-03") << QDate();
        QTest::newRow("text") << QByteArray("BDAY;VALUE=text:circa 1800") << QDate();
        QTest::newRow("no such day") << QByteArray("BDAY:2001-02-29") << QDate();
        QTest::newRow("no such month") << QByteArray("BDAY:19801301") << QDate();
        QTest::newRow("trailing digits") << QByteArray("BDAY:198003221") << QDate();
        QTest::newRow("empty") << QByteArray("BDAY:") << QDate();
        QTest::newRow("first full date wins")
            << QByteArray("BDAY:--0322\r\nBDAY:1980-03-22\r\nBDAY:1990-01-01") << QDate(1980, 3, 22);
    }

    void birthday() {
        QFETCH(QByteArray, line);
        QFETCH(QDate, expected);
        const QList<Contact> contacts = AddressBook::parseVCards(card("N:Doe;John\r\n" + line + "\r\n"));
        QCOMPARE(contacts.size(), 1);
        QCOMPARE(contacts[0].birthday, expected);
    }

    // Damaged input gives fewer contacts, never a crash.
    void damagedInput() {
        QByteArray noise(256 * 1024, Qt::Uninitialized);
        QRandomGenerator random(5);
        for (char& c : noise)
            c = char(random.bounded(256));
        QVERIFY(AddressBook::parseVCards(noise).isEmpty());

        const QByteArray two = "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:D=C3=\r\n=B6e;J\r\n"
                               "BDAY:19800322\r\nEND:VCARD\r\n" +
                               card("item1.N;TYPE=\"a:b\":Roe;Jane\r\nBDAY:1981-04-23T10:00Z\r\n");
        QCOMPARE(AddressBook::parseVCards(two).size(), 2);
        for (qsizetype length = 0; length < two.size(); ++length)
            QVERIFY(AddressBook::parseVCards(two.left(length)).size() <= 2);
    }

    void piecesAreReadAsTheWhole_data() {
        QTest::addColumn<QByteArray>("vcf");
        QTest::addColumn<int>("piece");
        QList<QPair<QString, QByteArray>> texts;
        for (const QString& file : QDir(corpus).entryList({"*.vcf"}, QDir::Files))
            texts.append({file, readBytes(corpus + '/' + file)});
        const QByteArray jane = card("N:Roe;Jane\r\nBDAY:19810423\r\n");
        const auto foldedAtEveryCharacter = [](const QByteArray& line) {
            QByteArray folded = line.left(1);
            for (const char c : line.mid(1))
                folded += QByteArray("\r\n ") + c;
            return folded + "\r\n";
        };
        const auto crs = [](int n) { return QByteArray(n, '\r'); };
        const QByteArray qpJo = "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:Doe;Jo";
        texts.append({"a line folded at every character",
                      card(foldedAtEveryCharacter("N:Doe;John") + foldedAtEveryCharacter("BDAY:19800322")) +
                          card("N:Doe;John\r\nNOTE:x" + QByteArray("\r\n\tx").repeated(1000) + "\r\n") +
                          jane});
        texts.append({"runs of CRs", card("N:Doe;John" + crs(20) + "BDAY:19800322\r\n") + crs(5000) +
                                         card("N:Roe;Jane" + crs(20) + "\nBDAY:19810423" + crs(17)) +
                                         card("N:A;Ann" + crs(15) + " BDAY:19700101\r\n") + crs(33)});
        for (const int n : {1, 15, 16, 17, 40})
            texts.append({QStringLiteral("a soft break before %1 CRs and a card's end").arg(n),
                          qpJo + "=" + crs(n) + "END:VCARD\r" + jane});
        texts.append(
            {"soft breaks", qpJo + QByteArray("=\r\n").repeated(300) + "hn\r\nEND:VCARD\r\n" +
                                "BEGIN:VCARD\rVERSION:2.1\rN;ENCODING=QUOTED-PRINTABLE:Roe;Ja" +
                                QByteArray("=\r").repeated(300) + "ne\rEND:VCARD\r" +
                                "BEGIN:VCARD\nNOTE;QUOTED-PRINTABLE:a=\n=\n\nN;CHARSET=UTF-8;"
                                "QUOTED-PRINTABLE:M=C3=\n=BCller;J=C3=\r\n=BCrgen\n=\n=\nEND:VCARD"});
        texts.append({"a card that never ends", "BEGIN:VCARD\r\nN:A;Ann\r\n" +
                                                    QByteArray("NOTE:a note\r\n").repeated(50) + jane +
                                                    "BEGIN:VCARD\r\nN:C;Cy\r\nBDAY:1970-0"});
        texts.append(
            {"an agent's card inside a card",
             "BEGIN:VCARD\nVERSION:2.1\nN:Boss;Anna\nAGENT:\nBEGIN:VCARD\nN:Helper;Bob\nAGENT:\n"
             "BEGIN:VCARD\nN:Aide;Cy\nEND:VCARD\nBDAY:19700101\nEND:VCARD\nBDAY:19600505\nEND:VCARD\n" +
                 jane});
        const QByteArray longLine(300 * 1024, 'x');
        texts.append({"a folded N line of 300 KB",
                      card("N:Doe;" + QByteArray(74, 'x').append("\r\n ").repeated(4000) + "\r\n") + jane});
        texts.append(
            {"lines of 300 KB", card("N:Doe;" + longLine + "\r\n") + card("FN:" + longLine + "\r\n") +
                                    card("N:Doe;John\r\nPHOTO;ENCODING=b:" + longLine + "\r\n") +
                                    card("N:Doe;John\r\n" + longLine + ":\r\n") + "BEGIN:VCARD\r\n" +
                                    longLine + "\r\n " + longLine + "\r\nN:Doe;Jim\r\nEND:VCARD\r\n" + jane});
        // Names and birthdays on lines longer than the 4 KB after which an unread property's line is passed
        // over: the longest names as written, and parameters with a quoted colon long before the value.
        const QByteArray widest = QStringLiteral("\U00020BB7").repeated(1000).toUtf8();
        const auto noted = [](const char* name, int size) {
            return name + (";X-NOTE=\"from https://example.com/" + QByteArray(size, 'x') + "\":");
        };
        texts.append({"names and birthdays of 8 to 60 KB",
                      card("N:" + widest + ";" + widest + "\r\n" + noted("BDAY", 9000) + "1980-03-22\r\n") +
                          card("FN:" + widest + " " + widest + "\r\nBDAY:19810423\r\n") +
                          card(noted("N", 60'000) + "Doe;John\r\n") +
                          card(noted("FN", 9000) + "Jane Roe\r\n") + card(noted("N", 9000) + "Roe;Jim\r\n") +
                          card(noted("FN", 60'000) + "Ann Doe\r\n")});
        texts.append({"a byte order mark", "\xEF\xBB\xBF" + jane});
        texts.append({"half a byte order mark", "\xEF\xBB" + jane});
        texts.append({"no line break at the end", jane + card("N:Doe;John\r\n").chopped(2)});
        texts.append({"a fold at the end", jane + "BEGIN:VCARD\r\nN:Doe;John\r\nEND:VCARD\r\nNOTE:x\r\n y"});
        QByteArray noise(8 * 1024, Qt::Uninitialized);
        QRandomGenerator random(11);
        for (char& c : noise)
            c = "\r\n =:;BEGINDVCARDQUOTED-PRINTABLE\t"[random.bounded(34)];
        texts.append({"noise of vCard characters", noise + jane + noise});
        for (const auto& [name, text] : std::as_const(texts))
            for (const int piece : {1, 2, 3, 7, 64, 4096})
                QTest::addRow("%s, pieces of %d", qPrintable(name), piece) << text << piece;
    }
    // However the text comes in pieces, its reading gives what one piece of all of it gives: the same cards,
    // damaged ones too, the same lines counted and the same end, also when the lines or take stop it.
    void piecesAreReadAsTheWhole() {
        QFETCH(QByteArray, vcf);
        QFETCH(int, piece);
        const qint64 unbounded = std::numeric_limits<qint64>::max();
        const qint64 used = unbounded - readVCards(vcf, vcf.size(), unbounded, 1'000'000).linesLeft;
        QVERIFY(used > 0);
        for (const qint64 lines : {unbounded, used, used - 1, used / 2})
            for (const int cards : {1'000'000, 1}) {
                const Reading whole = readVCards(vcf, vcf.size(), lines, cards);
                const Reading inPieces = readVCards(vcf, piece, lines, cards);
                QCOMPARE(inPieces.cards, whole.cards);
                QCOMPARE(inPieces.linesLeft, whole.linesLeft);
                QCOMPARE(inPieces.whole, whole.whole);
            }
    }

    // Line breaks, folds and soft breaks by the million are each passed over once: the file is read at once.
    void manyLineBreaksAreReadInOnePass_data() {
        QTest::addColumn<QByteArray>("vcf");
        QTest::addColumn<QStringList>("expected");
        const int many = 1'000'000;
        const QByteArray crs(many, '\r');
        QTest::newRow("a run of CRs between cards")
            << card("N:Doe;John\r\n") + crs + card("N:Roe;Jane\r\n") << QStringList{"John|Doe|", "Jane|Roe|"};
        QTest::newRow("a run of CRs ending a line")
            << card("N:Doe;John" + crs + "BDAY:19800322\r\n") << QStringList{"John|Doe|1980-03-22"};
        QTest::newRow("a run of CRs ending the file")
            << card("N:Doe;John\r\n") + crs << QStringList{"John|Doe|"};
        QTest::newRow("a run of CRs before an LF")
            << card("N:Doe;John" + crs + "\nBDAY:19800322\r\n") << QStringList{"John|Doe|1980-03-22"};
        QTest::newRow("a name folded a million times")
            << card("N:Doe;Jo" + QByteArray("\r\n ").repeated(many) + "hn\r\nBDAY:1980\r\n\t-03-22\r\n")
            << QStringList{"John|Doe|1980-03-22"};
        QTest::newRow("a note folded a million times at CRs")
            << card("NOTE:x" + QByteArray("\r\tx").repeated(many) + "\r\nN:Doe;John\r\n")
            << QStringList{"John|Doe|"};
        QTest::newRow("a million soft breaks")
            << "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:Doe;Jo" +
                   QByteArray("=\r\n").repeated(many) + "hn\r\nEND:VCARD\r\n"
            << QStringList{"John|Doe|"};
        QTest::newRow("a million soft breaks at CRs")
            << "BEGIN:VCARD\rVERSION:2.1\rN;ENCODING=QUOTED-PRINTABLE:Doe;Jo" +
                   QByteArray("=\r").repeated(many) + "hn\rEND:VCARD\r"
            << QStringList{"John|Doe|"};
    }
    void manyLineBreaksAreReadInOnePass() {
        QFETCH(QByteArray, vcf);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(AddressBook::parseVCards(vcf)), expected);
    }

    // No real name is longer than a few hundred characters: a card with a longer first or last name is
    // damaged, and left out.
    void overlongNameLeavesTheCardOut_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("expected"); // empty when the card is left out
        const QByteArray longest(1000, 'a');
        const QString name(longest);
        QTest::newRow("first name of 1,000") << "N:Doe;" + longest + "\r\n" << name + "|Doe|";
        QTest::newRow("last name of 1,000") << "N:" + longest + ";John\r\n"
                                            << "John|" + name + "|";
        QTest::newRow("first name of 1,001") << "N:Doe;a" + longest + "\r\n" << QString();
        QTest::newRow("last name of 1,001") << "N:a" + longest + ";John\r\n" << QString();
        // Counted in characters: each of these takes two UTF-16 units and four bytes.
        const QString kichi = QStringLiteral("\U00020BB7");
        QTest::newRow("first name of 1,000 characters beyond the BMP")
            << "N:Doe;" + kichi.repeated(1000).toUtf8() + "\r\n"
            << kichi.repeated(1000) + "|Doe|";
        QTest::newRow("full name of 1,000 and 1,000 characters beyond the BMP")
            << "FN:" + kichi.repeated(1000).toUtf8() + " " + kichi.repeated(1000).toUtf8() + "\r\n"
            << kichi.repeated(1000) + u'|' + kichi.repeated(1000) + u'|';
        QTest::newRow("first name of 1,001 characters beyond the BMP")
            << "N:Doe;" + kichi.repeated(1001).toUtf8() + "\r\n"
            << QString();
        QTest::newRow("quoted-printable")
            << "N;ENCODING=QUOTED-PRINTABLE:Doe;" + QByteArray("=C3=A9").repeated(1001) + "\r\n"
            << QString();
        QTest::newRow("long middle name") << "N:Doe;John;" + longest.repeated(5) + ";;\r\n"
                                          << "John|Doe|";
        QTest::newRow("full name of 1,000 and 1,000") << "FN:" + longest + " " + longest + "\r\n"
                                                      << name + u'|' + name + u'|';
        QTest::newRow("full name, first name of 1,001") << "FN:a" + longest + " Doe\r\n" << QString();
        QTest::newRow("full name of millions") << "FN:" + longest.repeated(3000) + "\r\n" << QString();
        QTest::newRow("full name of millions, N gives the names")
            << "FN:" + longest.repeated(3000) + "\r\nN:Doe;John\r\n"
            << "John|Doe|";
        QTest::newRow("a name value of 64 KB as written") << "N:Doe;John;" + longest.repeated(66) + ";;\r\n"
                                                          << QString();
        QTest::newRow("a name of millions before a good one")
            << "N:Doe;" + longest.repeated(3000) + "\r\nN:Roe;Jane\r\n"
            << QString();
        // A long value in a charset other than UTF-8 is decoded in pieces, as far as the names reach: in
        // GB18030 these characters take two and four bytes, so that a piece ends inside one of them.
        const auto inGb = [](const QString& text) {
            return QByteArray(QStringEncoder("GB18030").encode(text));
        };
        const QString kan = QStringLiteral("\u6F22");
        const QByteArray head = "N;CHARSET=GB18030:" + inGb(kan.repeated(1000)) + ';';
        const QByteArray rest = ';' + inGb(kan.repeated(20'000)) + "\r\n";
        QTest::newRow("names of 1,000 in GB18030, then a long value")
            << head + inGb(kichi.repeated(1000)) + rest
            << kichi.repeated(1000) + u'|' + kan.repeated(1000) + u'|';
        QTest::newRow("first name of 1,001 in GB18030, then a long value")
            << head + inGb(kichi.repeated(1001)) + rest << QString();
        // The first value's last piece ends inside a character, which must not begin the next value.
        QTest::newRow("two long values in GB18030")
            << "N;CHARSET=GB18030:;;" + inGb(kichi.repeated(6000)) + "\r\n" + head +
                   inGb(kichi.repeated(1000)) + rest
            << kichi.repeated(1000) + u'|' + kan.repeated(1000) + u'|';
        // Without a charset, or in one unknown, a value is UTF-8 when all of it is and Latin-1 otherwise; a
        // long one is decoded as far as the names reach, also where that ends inside a character.
        const QString eAcute = QStringLiteral("\u00E9");
        const QByteArray latinRest = ';' + QByteArray(60'000, '\xE9') + "\r\n";
        QTest::newRow("names of 1,000 in Latin-1, then a long value")
            << "N:" + longest + ';' + eAcute.repeated(1000).toLatin1() + latinRest
            << eAcute.repeated(1000) + u'|' + name + u'|';
        QTest::newRow("first name of 1,001 in Latin-1, then a long value")
            << "N:" + longest + ';' + eAcute.repeated(1001).toLatin1() + latinRest << QString();
        QTest::newRow("names of 1,000 in an unknown charset, then a long value")
            << "N;CHARSET=X-UNKNOWN:" + longest + ';' + eAcute.repeated(1000).toLatin1() + latinRest
            << eAcute.repeated(1000) + u'|' + name + u'|';
        QTest::newRow("a long value that is UTF-8 but for its last byte")
            << "N:M\xC3\xBCller;J\xC3\xBCrgen;" + QByteArray("\xC3\xA9").repeated(30'000) + "\xE9\r\n"
            << QStringLiteral("J\u00C3\u00BCrgen|M\u00C3\u00BCller|");
        for (const int shift : {0, 1, 2})
            QTest::addRow("names of 1,000 in UTF-8, then a long value %d bytes later", shift)
                << "N:Doe;" + kichi.repeated(1000).toUtf8() + ';' + QByteArray(shift, 'x') +
                       kan.repeated(19'000).toUtf8() + "\r\n"
                << kichi.repeated(1000) + "|Doe|";
        QTest::newRow("first name of 1,001 in UTF-8, then a long value")
            << "N:Doe;" + kichi.repeated(1001).toUtf8() + ';' + kan.repeated(19'000).toUtf8() + "\r\n"
            << QString();
    }
    void overlongNameLeavesTheCardOut() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, expected);
        QStringList contacts{"Ann|A|1970-01-01"};
        if (!expected.isEmpty()) contacts << expected + "1980-03-22";
        contacts << "Bob|B|";
        const QByteArray vcf =
            card("N:A;Ann\r\nBDAY:19700101\r\n") + card(lines + "BDAY:19800322\r\n") + card("N:B;Bob\r\n");
        QCOMPARE(describe(AddressBook::parseVCards(vcf)), contacts);
    }

    // A name of 30 million characters would keep the program busy for half a minute; a photo of megabytes
    // is an ordinary long line, and its card is read.
    void overlongNameInAFile() {
        QTemporaryDir dir;
        const QString root = dir.path() + "/contacts";
        const QByteArray begin = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        QVERIFY(writeWithFiller(root + "/1.vcf", card("N:A;Ann\r\n") + begin + "N:Doe;", 'x', 30'000'000,
                                "\r\nBDAY:19800322\r\nEND:VCARD\r\n" + card("N:B;Bob\r\n")));
        QVERIFY(writeWithFiller(root + "/2.vcf", begin + "N:Roe;Jane\r\nPHOTO;ENCODING=b;TYPE=JPEG:", 'Q',
                                8'000'000, "\r\nBDAY:19810423\r\nEND:VCARD\r\n"));
        QCOMPARE(describe(AddressBook::readFolder(root)),
                 (QStringList{"Ann|A|", "Bob|B|", "Jane|Roe|1981-04-23"}));
    }

    void readFolder() {
        QTemporaryDir dir;
        const QString root = dir.path() + "/contacts";
        QVERIFY(writeBytes(root + "/top.vcf", card("N:A;Ann\r\nBDAY:19700101\r\n")));
        QVERIFY(writeBytes(root + "/sub/deeper/two.vcf", card("N:B;Bob\r\n") + card("N:C;Cy\r\n")));
        QVERIFY(writeBytes(root + "/sub/UPPER.VCF", card("N:D;Di\r\n")));
        QVERIFY(writeBytes(root + "/folder.vcf/inner.vcf", card("N:E;Eve\r\n")));
        QVERIFY(writeBytes(root + "/notes.txt", card("N:X;Not a contact\r\n")));
        QVERIFY(writeBytes(root + "/junk.vcf", QByteArray(5000, '\xff') + QByteArray(100, '\0')));
        QVERIFY(writeBytes(root + "/empty.vcf", {}));
        // A pipe would make a plain read wait forever.
        QCOMPARE(::mkfifo(QFile::encodeName(root + "/pipe.vcf").constData(), 0600), 0);
        QVERIFY(QFile::link(root + "/gone.vcf", root + "/dangling.vcf"));
        // Hidden files and folders are a program's own, as a sync tool's state.
        QVERIFY(writeBytes(root + "/.hidden.vcf", card("N:H;Hid\r\n")));
        QVERIFY(writeBytes(root + "/.state/kept.vcf", card("N:H;Hid\r\n")));

        QCOMPARE(describe(AddressBook::readFolder(root)),
                 (QStringList{"Eve|E|", "Di|D|", "Bob|B|", "Cy|C|", "Ann|A|1970-01-01"}));
        QVERIFY(AddressBook::readFolder(dir.path() + "/missing").isEmpty());
        QVERIFY(AddressBook::readFolder(QString()).isEmpty());
    }

    void evolutionDatabase() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        createEvolutionDatabase(path, {card("N:Doe;John\r\nBDAY:1980-03-22\r\n"), card("FN:Jane Roe\r\n"),
                                       QByteArray("\x01\x02 damaged"), QByteArray()});
        const QByteArray before = readBytes(path);
        const QStringList connections = QSqlDatabase::connectionNames();

        QCOMPARE(describe(AddressBook::readEvolutionDatabase(path)),
                 (QStringList{"John|Doe|1980-03-22", "Jane|Roe|"}));
        QCOMPARE(readBytes(path), before);
        QCOMPARE(QSqlDatabase::connectionNames(), connections);
    }

    void evolutionDatabaseUnusable_data() {
        QTest::addColumn<QString>("what"); // at the book's path: "nothing", "file", "link" or "database"
        QTest::addColumn<QByteArray>("content"); // a file's bytes, or where a link leads
        QTest::addColumn<bool>("told");
        QTest::newRow("missing") << "nothing" << QByteArray() << false;
        QTest::newRow("empty") << "file" << QByteArray() << false;
        QTest::newRow("not a database")
            << "file" << QByteArray("BEGIN:VCARD\r\nN:Doe;John\r\nEND:VCARD\r\n") << true;
        QTest::newRow("no contacts table") << "database" << QByteArray() << false;
        QTest::newRow("a link to nothing") << "link" << QByteArray("gone") << false;
        QTest::newRow("a link to itself") << "link" << QByteArray("contacts.db") << true;
    }

    // Gives no contacts and leaves no file behind where there was none. Only a book that may hold cards is
    // told unread.
    void evolutionDatabaseUnusable() {
        QFETCH(QString, what);
        QFETCH(QByteArray, content);
        QFETCH(bool, told);
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        if (what == "database") createDatabase(path, {"CREATE TABLE other (vcard TEXT)"});
        if (what == "file") QVERIFY(writeBytes(path, content));
        if (what == "link") QVERIFY(QFile::link(QString::fromLatin1(content), path));
        const QStringList before = entriesOf(dir.path());

        AddressBook::ReadBounds bounds;
        QVERIFY(AddressBook::readEvolutionDatabase(path, bounds).isEmpty());
        QCOMPARE(bounds.bookUnread, told);
        QVERIFY(!bounds.leftOut);
        QCOMPARE(entriesOf(dir.path()), before);
    }

    // A database that computes its cards could make the program hang at start or take gigabytes.
    void evolutionDatabaseHostile_data() {
        QTest::addColumn<QStringList>("schema");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("endless view") << QStringList{"CREATE VIEW folder_id AS WITH RECURSIVE r(x) AS "
                                                     "(SELECT 1 UNION ALL SELECT x + 1 FROM r) "
                                                     "SELECT 'x' AS vcard FROM r"}
                                      << QStringList{};
        QTest::newRow("view of a gigabyte")
            << QStringList{"CREATE VIEW folder_id AS SELECT zeroblob(1000000000) AS vcard"} << QStringList{};
        QTest::newRow("column of a gigabyte")
            << QStringList{"CREATE TABLE folder_id (uid TEXT, vcard BLOB AS (zeroblob(1000000000)))",
                           "INSERT INTO folder_id (uid) VALUES ('a')"}
            << QStringList{};
        const QString card = QString::fromLatin1(::card("N:Doe;John\r\n"));
        QTest::newRow("a card larger than any among real ones")
            << QStringList{"CREATE TABLE folder_id (uid TEXT, vcard TEXT)",
                           "INSERT INTO folder_id VALUES ('a', '" + card + "')",
                           "INSERT INTO folder_id VALUES ('b', zeroblob(2000000))",
                           "INSERT INTO folder_id VALUES ('c', '" + card + "')"}
            << QStringList{"John|Doe|", "John|Doe|"};
        // Each card costs SQLite a long while in a handful of steps.
        QTest::newRow("cards computed slowly")
            << QStringList{"CREATE TABLE folder_id (uid TEXT, vcard TEXT AS ('" + card +
                               "' || substr(upper(printf('%.*c', 1000000, 'x')), 1, 0)))",
                           "INSERT INTO folder_id (uid) VALUES ('a')",
                           "INSERT INTO folder_id (uid) VALUES ('b')"}
            << QStringList{};
        QTest::newRow("cards computed once and stored")
            << QStringList{"CREATE TABLE folder_id (uid TEXT, vcard TEXT AS ('" + card + "') STORED)",
                           "INSERT INTO folder_id (uid) VALUES ('a')"}
            << QStringList{"John|Doe|"};
        QTest::newRow("text kept in UTF-16")
            << QStringList{"PRAGMA encoding = 'UTF-16le'", "CREATE TABLE folder_id (uid TEXT, vcard TEXT)",
                           "INSERT INTO folder_id VALUES ('a', '" + QString(card).replace("Doe", "Dö") + "')"}
            << QStringList{QString::fromUtf8("John|Dö|")};
    }
    void evolutionDatabaseHostile() {
        QFETCH(QStringList, schema);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        createDatabase(path, schema);
        QCOMPARE(describe(AddressBook::readEvolutionDatabase(path)), expected);
    }

    void evolutionDatabaseBounds_data() {
        QTest::addColumn<qint64>("cardBytes");
        QTest::addColumn<qint64>("cards");
        QTest::addColumn<qint64>("totalBytes"); // 0: as by default
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("leftOut");
        const qint64 size = card("N:A;Ann\r\n").size();
        const QStringList all{"Ann|A|", "Bob|BB|", "Cy|C|"};
        QTest::newRow("within") << size + 1 << qint64(3) << qint64(0) << all << false;
        QTest::newRow("a card too large is skipped")
            << size << qint64(3) << qint64(0) << QStringList{"Ann|A|", "Cy|C|"} << true;
        QTest::newRow("cards") << size + 1 << qint64(2) << qint64(0) << all.mid(0, 2) << true;
        // The bytes count the cards read, not the database's file, which is several times larger.
        QTest::newRow("exactly the cards' bytes") << size + 1 << qint64(3) << 3 * size << all << false;
        QTest::newRow("bytes") << size + 1 << qint64(3) << 3 * size - 1 << all.mid(0, 2) << true;
    }
    // Past a bound the rest is skipped, and that is told; the bounds of a real book are far larger.
    void evolutionDatabaseBounds() {
        QFETCH(qint64, cardBytes);
        QFETCH(qint64, cards);
        QFETCH(qint64, totalBytes);
        QFETCH(QStringList, expected);
        QFETCH(bool, leftOut);
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        createEvolutionDatabase(path, {card("N:A;Ann\r\n"), card("N:BB;Bob\r\n"), card("N:C;Cy\r\n")});
        AddressBook::ReadBounds bounds;
        bounds.cardBytes = cardBytes;
        bounds.cards = cards;
        if (totalBytes > 0) bounds.totalBytes = totalBytes;
        QVERIFY(QFileInfo(path).size() > 3 * card("N:A;Ann\r\n").size());
        QCOMPARE(describe(AddressBook::readEvolutionDatabase(path, bounds)), expected);
        QCOMPARE(bounds.leftOut, leftOut);
        if (totalBytes > 0 && !leftOut) QCOMPARE(bounds.totalBytes, 0);
    }

    // Whatever a database makes SQLite do, the work is bounded, and the bound is one for all books together.
    void evolutionDatabaseWorkBound() {
        QTemporaryDir dir;
        const QString first = dir.path() + "/first.db";
        const QString second = dir.path() + "/second.db";
        createEvolutionDatabase(first, QList<QByteArray>(2000, card("N:A;Ann\r\n")));
        QVERIFY(QFile::copy(first, second));
        AddressBook::ReadBounds bounds;
        QCOMPARE(AddressBook::readEvolutionDatabase(first, bounds).size(), 2000);
        QVERIFY(!bounds.leftOut);
        const qint64 steps = AddressBook::ReadBounds().steps - bounds.steps;
        QVERIFY(steps > 0);

        AddressBook::ReadBounds forOneAndAHalf;
        forOneAndAHalf.steps = steps * 3 / 2;
        QCOMPARE(AddressBook::readEvolutionDatabase(first, forOneAndAHalf).size(), 2000);
        const qsizetype read = AddressBook::readEvolutionDatabase(second, forOneAndAHalf).size();
        QVERIFY2(read < 2000, qPrintable(QString::number(read)));
        QVERIFY(forOneAndAHalf.leftOut);

        AddressBook::ReadBounds noSteps;
        noSteps.steps = 0;
        QVERIFY(AddressBook::readEvolutionDatabase(first, noSteps).isEmpty());
        QVERIFY(noSteps.leftOut);
    }

    // A book of tiny cards could give millions of contacts; the bound holds for all sources together.
    void contactsBound() {
        QTemporaryDir dir;
        const QString root = dir.path() + "/contacts";
        QVERIFY(writeBytes(root + "/1.vcf", card("N:A;Ann\r\n") + card("N:B;Bob\r\n") + card("N:C;Cy\r\n")));
        QVERIFY(writeBytes(root + "/2.vcf", card("N:D;Di\r\n")));
        const QString path = dir.path() + "/contacts.db";
        createEvolutionDatabase(path, {card("N:E;Eve\r\n"), card("N:F;Fay\r\n")});
        AddressBook::ReadBounds bounds;
        bounds.contacts = 2;
        QCOMPARE(describe(AddressBook::readFolder(root, bounds)), (QStringList{"Ann|A|", "Bob|B|"}));
        QVERIFY(AddressBook::readEvolutionDatabase(path, bounds).isEmpty());
        bounds.contacts = 5;
        QCOMPARE(describe(AddressBook::readFolder(root, bounds)),
                 (QStringList{"Ann|A|", "Bob|B|", "Cy|C|", "Di|D|"}));
        QCOMPARE(describe(AddressBook::readEvolutionDatabase(path, bounds)), QStringList{"Eve|E|"});
        QCOMPARE(AddressBook::parseVCards(card("N:A;Ann\r\n").repeated(5), 3).size(), 3);
    }

    void folderBounds() {
        QTemporaryDir dir;
        const QString root = dir.path() + "/contacts";
        const QByteArray two = card("N:A;Ann\r\n") + card("N:B;Bob\r\n");
        QVERIFY(writeBytes(root + "/1.vcf", two));
        QVERIFY(writeBytes(root + "/2.vcf", card("N:C;Cy\r\n")));
        QVERIFY(writeBytes(root + "/3.vcf", card("N:D;Di\r\n")));
        AddressBook::ReadBounds bounds;
        // The card of 2.vcf is cut off, so left out; 3.vcf is not read.
        bounds.totalBytes = two.size() + card("N:C;Cy\r\n").size() - 3;
        QCOMPARE(describe(AddressBook::readFolder(root, bounds)), (QStringList{"Ann|A|", "Bob|B|"}));
        QVERIFY(bounds.totalBytes <= 0);
        QVERIFY(bounds.leftOut);
        // A file of a gigabyte is read only as far as the bytes go.
        QFile huge(root + "/2.vcf");
        QVERIFY(huge.resize(qint64(1) << 30));
        AddressBook::ReadBounds defaults;
        QCOMPARE(describe(AddressBook::readFolder(root, defaults)),
                 (QStringList{"Ann|A|", "Bob|B|", "Cy|C|"}));
        QCOMPARE(defaults.totalBytes, 0);
        QVERIFY(defaults.leftOut);
    }

    void readContacts() {
        QVERIFY(AddressBook::readContacts().isEmpty());

        const QString data = home.path() + "/data";
        QVERIFY(writeBytes(data + "/contacts/a.vcf", card("N:A;Ann\r\nBDAY:19700101\r\n")));
        QVERIFY(writeBytes(data + "/contacts/book/b.vcf", card("N:B;Bob\r\n")));
        createEvolutionDatabase(data + "/evolution/addressbook/system/contacts.db", {card("N:C;Cy\r\n")});
        createEvolutionDatabase(data + "/evolution/addressbook/1234.567@host/contacts.db",
                                {card("N:D;Di\r\nBDAY:2001-02-03\r\n")});
        QVERIFY(QDir().mkpath(data + "/evolution/addressbook/trash"));

        QCOMPARE(describe(AddressBook::readContacts()),
                 (QStringList{"Ann|A|1970-01-01", "Bob|B|", "Di|D|2001-02-03", "Cy|C|"}));
    }

    void walkBounds_data() {
        QTest::addColumn<qint64>("entries");
        QTest::addColumn<int>("paths"); // the characters of so many paths
        QTest::addColumn<int>("expected");
        QTest::newRow("within") << qint64(10) << 10 << 10;
        QTest::newRow("entries") << qint64(4) << 10 << 4;
        QTest::newRow("paths' characters") << qint64(10) << 3 << 3;
    }
    // A folder of more files than the walk may look at gives what was reached, and the walk ends there.
    void walkBounds() {
        QFETCH(qint64, entries);
        QFETCH(int, paths);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString root = dir.path() + "/contacts";
        for (int i = 0; i < 10; ++i)
            QVERIFY(writeBytes(root + QStringLiteral("/%1.vcf").arg(i), card("N:A;Ann\r\n")));
        AddressBook::ReadBounds bounds;
        bounds.entries = entries;
        bounds.pathCharacters = paths * (root + "/0.vcf").size();
        QCOMPARE(AddressBook::readFolder(root, bounds).size(), expected);
        QCOMPARE(bounds.leftOut, expected < 10);
        if (expected < 10) QVERIFY(bounds.entries <= 0 || bounds.pathCharacters <= 0);
    }

    // The folder may be a link to anywhere, / too: the walk through it is cut by its bound. Links inside are
    // not followed, so a loop ends.
    void walkThroughLink() {
        QTemporaryDir dir;
        const QString tree = dir.path() + "/tree";
        for (int folder = 0; folder < 5; ++folder)
            for (int i = 0; i < 20; ++i)
                QVERIFY(
                    writeBytes(tree + QStringLiteral("/%1/%2.vcf").arg(folder).arg(i), card("N:A;Ann\r\n")));
        QVERIFY(QFile::link(tree, tree + "/0/loop"));
        const QString root = dir.path() + "/contacts";
        QVERIFY(QFile::link(tree, root));
        QCOMPARE(AddressBook::readFolder(root).size(), 100);

        AddressBook::ReadBounds bounds;
        bounds.entries = 30;
        const qsizetype read = AddressBook::readFolder(root, bounds).size();
        // Five of the entries are folders.
        QVERIFY2(read > 0 && read <= 25, qPrintable(QString::number(read)));
        QCOMPARE(bounds.entries, 0);
    }

    void booksBound_data() {
        QTest::addColumn<qint64>("books");
        QTest::addColumn<qint64>("entries");
        QTest::addColumn<int>("expected");
        QTest::newRow("within") << qint64(100) << qint64(100'000) << 30;
        QTest::newRow("books") << qint64(2) << qint64(100'000) << 20;
        // The three book folders, then fifteen rows.
        QTest::newRow("entries") << qint64(100) << qint64(18) << 15;
    }
    // Many books linked to one database are read only as far as the bounds on books and on entries.
    void booksBound() {
        QFETCH(qint64, books);
        QFETCH(qint64, entries);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const DataHome dataHome(dir.path());
        const QString database = dir.path() + "/cards.db";
        createEvolutionDatabase(database, QList<QByteArray>(10, card("N:A;Ann\r\n")));
        for (int i = 0; i < 3; ++i) {
            const QString book = dir.path() + QStringLiteral("/evolution/addressbook/%1").arg(i);
            QVERIFY(QDir().mkpath(book));
            QVERIFY(QFile::link(database, book + "/contacts.db"));
        }
        AddressBook::ReadBounds bounds;
        bounds.books = books;
        bounds.entries = entries;
        QCOMPARE(AddressBook::readContacts(bounds).size(), expected);
    }

    void leftOutIsTold_data() {
        QTest::addColumn<QString>("bound");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("leftOut");
        const QStringList all{"Ann|A|", "Bob|B|", "Cy|C|", "Di|D|"};
        QTest::newRow("within") << "" << qint64(0) << all << false;
        // A damaged card counts as one read.
        QTest::newRow("exactly as many cards") << "contacts" << qint64(5) << all << false;
        QTest::newRow("one damaged card too many") << "contacts" << qint64(4) << all << true;
        QTest::newRow("one card too many") << "contacts" << qint64(3) << all.mid(0, 3) << true;
        QTest::newRow("exactly the names' characters") << "nameCharacters" << qint64(14) << all << false;
        QTest::newRow("names' characters") << "nameCharacters" << qint64(13) << all.mid(0, 3) << true;
        QTest::newRow("exactly the lines") << "lines" << qint64(22) << all << false;
        QTest::newRow("one line too many") << "lines" << qint64(21) << all << true;
        QTest::newRow("lines") << "lines" << qint64(12) << all.mid(0, 3) << true;
        QTest::newRow("exactly the files") << "files" << qint64(2) << all << false;
        QTest::newRow("files") << "files" << qint64(1) << all.mid(0, 3) << true;
        QTest::newRow("a card cut by the bytes")
            << "totalBytes" << qint64(card("N:A;Ann\r\n").size() * 2 + 10) << all.mid(0, 2) << true;
        QTest::newRow("bytes") << "totalBytes" << qint64(card("N:A;Ann\r\n").size() * 3) << all.mid(0, 3)
                               << true;
    }
    // A bound that leaves out contacts the files hold is told; a read that gets every contact tells nothing,
    // also when it spends a bound to the last.
    void leftOutIsTold() {
        QFETCH(QString, bound);
        QFETCH(qint64, value);
        QFETCH(QStringList, expected);
        QFETCH(bool, leftOut);
        QTemporaryDir dir;
        const QString root = dir.path() + "/contacts";
        QVERIFY(writeBytes(root + "/1.vcf", card("N:A;Ann\r\n") + card("N:B;Bob\r\n") + card("N:C;Cy\r\n") +
                                                "BEGIN:VCARD\r\nN:X;Damaged\r\n"));
        QVERIFY(
            writeBytes(root + "/2.vcf", card("N:D;Di\r\n") + card("N:" + QByteArray(1001, 'x') + ";Xi\r\n")));
        AddressBook::ReadBounds bounds;
        qint64* fields[] = {&bounds.contacts, &bounds.nameCharacters, &bounds.lines, &bounds.files,
                            &bounds.totalBytes};
        const QStringList names{"contacts", "nameCharacters", "lines", "files", "totalBytes"};
        if (!bound.isEmpty()) *fields[names.indexOf(bound)] = value;
        QCOMPARE(describe(AddressBook::readFolder(root, bounds)), expected);
        QCOMPARE(bounds.leftOut, leftOut);
    }

    void neverWaitsOnABooksFiles_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("kind");
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            for (const char* kind : {"pipe", "link to pipe", "socket", "link to character device"})
                QTest::newRow(qPrintable(QStringLiteral("contacts.db%1 a %2").arg(suffix, kind)))
                    << suffix << kind;
    }
    // SQLite opens a journal that is there to see whether it is hot, and a log and its index in WAL mode: a
    // pipe in their place would make the start wait for good. Such a book is passed over, told, and left as
    // it is.
    void neverWaitsOnABooksFiles() {
        QFETCH(QString, suffix);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        const QString pragma = suffix == "-wal" || suffix == "-shm" ? "PRAGMA journal_mode = WAL"
                                                                    : "PRAGMA journal_mode = DELETE";
        createDatabase(path, {pragma, "CREATE TABLE folder_id (uid TEXT PRIMARY KEY, vcard TEXT)"},
                       {card("N:Doe;John\r\n")});
        QCOMPARE(AddressBook::readEvolutionDatabase(path).size(), 1);
        QFile::remove(path + suffix);
        QVERIFY(makeNode(path + suffix, kind));
        const QStringList before = entriesOf(dir.path());

        AddressBook::ReadBounds bounds;
        QVERIFY(AddressBook::readEvolutionDatabase(path, bounds).isEmpty());
        QVERIFY(bounds.bookUnread);
        QVERIFY(!bounds.leftOut); // a damaged book, not one cut by a bound
        QCOMPARE(nodeKind(path + suffix), kind);
        QCOMPARE(entriesOf(dir.path()), before);
    }

    // A book whose write-ahead log is larger than the bytes left is not given to SQLite, which would read the
    // log whole first. The book is open in Evolution's server, which keeps its cards in the log.
    void largeLogLeavesTheBookOut() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        const QList<QByteArray> cards{card("N:Doe;John\r\n"), card("N:Roe;Jane\r\n")};
        createDatabase(path, {"PRAGMA journal_mode = WAL", "CREATE TABLE folder_id (uid TEXT, vcard TEXT)"});
        {
            QSqlDatabase server = QSqlDatabase::addDatabase("QSQLITE", "server");
            server.setDatabaseName(path);
            QVERIFY(server.open());
            QSqlQuery query(server);
            QVERIFY(query.exec("PRAGMA wal_autocheckpoint = 0"));
            for (const QByteArray& c : cards)
                QVERIFY(query.exec("INSERT INTO folder_id VALUES ('a', '" + QString::fromLatin1(c) + "')"));
            const qint64 log = QFileInfo(path + "-wal").size();
            QVERIFY(log > 0);
            const QStringList files = entriesOf(dir.path());
            QCOMPARE(files, (QStringList{"contacts.db", "contacts.db-shm", "contacts.db-wal"}));

            AddressBook::ReadBounds bounds;
            bounds.totalBytes = log - 1;
            QVERIFY(AddressBook::readEvolutionDatabase(path, bounds).isEmpty());
            QVERIFY(bounds.leftOut);
            QCOMPARE(bounds.totalBytes, log - 1);
            bounds.totalBytes = log + cards[0].size() + cards[1].size();
            QCOMPARE(describe(AddressBook::readEvolutionDatabase(path, bounds)),
                     (QStringList{"John|Doe|", "Jane|Roe|"}));
            QCOMPARE(bounds.totalBytes, 0);
            QCOMPARE(QFileInfo(path + "-wal").size(), log);
            QCOMPARE(entriesOf(dir.path()), files);
        }
        QSqlDatabase::removeDatabase("server");
    }

    void pipeInABooksPlaceAfterTheLook_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the database") << "";
        QTest::newRow("its journal") << "-journal";
    }
    // Another program may put a pipe in place of the database or of its journal at any moment, after all the
    // program could look at: SQLite meets it when it opens the file, and the reading goes on at once, leaving
    // the pipe as it is and telling the book unread.
    void pipeInABooksPlaceAfterTheLook() {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        createEvolutionDatabase(path, {card("N:Doe;John\r\n")});
        const QByteArray pipe = QFile::encodeName(path + suffix);
        ino_t inode = 0;
        AddressBook::ReadBounds bounds;
        {
            FileSystemStandIn standIn;
            standIn.beforeOpen = [&pipe, &inode] {
                if (inode != 0) return;
                ::unlink(pipe.constData());
                if (::mkfifo(pipe.constData(), 0600) == 0) inode = inodeOf(pipe);
            };
            QVERIFY(AddressBook::readEvolutionDatabase(path, bounds).isEmpty());
        }
        QVERIFY(inode != 0);
        QCOMPARE(nodeKind(path + suffix), QStringLiteral("pipe"));
        QCOMPARE(inodeOf(pipe), inode);
        QVERIFY(bounds.bookUnread);
        QVERIFY(!bounds.leftOut); // a damaged book, not one cut by a bound
    }

    // The book may change while it is read, between any two of SQLite's statements: the cards still come from
    // the state in which the book was found to keep them in a table. Here another program puts a view in the
    // table's place once the first look at the book is over.
    void oneStateOfTheBookIsRead() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        createEvolutionDatabase(path, {card("N:Doe;John\r\n")});
        sqlite3* handle = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, "unix"),
                 SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> writer(handle, sqlite3_close);
        // While a book is read, SQLite creates no file in this process: the writer keeps its journal in
        // memory.
        QCOMPARE(sqlite3_exec(writer.get(), "PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        int unlocks = 0;
        int changed = SQLITE_ERROR;
        AddressBook::ReadBounds bounds;
        QStringList read;
        {
            FileSystemStandIn standIn;
            standIn.afterUnlock = [&] {
                // The first lock was SQLite's to read the schema.
                if (++unlocks == 2)
                    changed = sqlite3_exec(writer.get(),
                                           "BEGIN IMMEDIATE; DROP TABLE folder_id; CREATE VIEW folder_id AS "
                                           "SELECT 1 AS rowid, 'BEGIN:VCARD\r\nN:Roe;Jane\r\nEND:VCARD\r\n' "
                                           "AS vcard; COMMIT",
                                           nullptr, nullptr, nullptr);
            };
            read = describe(AddressBook::readEvolutionDatabase(path, bounds));
        }
        QCOMPARE(read, QStringList{"John|Doe|"});
        QVERIFY(!bounds.leftOut);
        QCOMPARE(changed, SQLITE_OK);
    }

    void readingLeavesTheFolderAsItWas_data() {
        QTest::addColumn<QString>("journalMode");
        QTest::newRow("rollback journal") << "DELETE";
        QTest::newRow("write-ahead log, closed cleanly") << "WAL";
    }
    // Reading a book creates no file beside it, not even the log and its index of a book in WAL mode. The
    // folder's name holds what SQLite would take for more than a file's name.
    void readingLeavesTheFolderAsItWas() {
        QFETCH(QString, journalMode);
        QTemporaryDir home;
        const QDir dir(home.path() + "/book 100% a?b#c");
        const QString path = dir.path() + "/contacts.db";
        createDatabase(
            path, {"PRAGMA journal_mode = " + journalMode, "CREATE TABLE folder_id (uid TEXT, vcard TEXT)"},
            {card("N:Doe;John\r\nBDAY:1980-03-22\r\n"), card("N:Roe;Jane\r\n")});
        const auto files = [&dir] {
            QStringList files;
            for (const QString& name : entriesOf(dir.path()))
                files << name + u' ' + QString::number(QFileInfo(dir.path() + '/' + name).size());
            return files;
        };
        const QStringList before = files();
        QCOMPARE(before.size(), 1);
        AddressBook::ReadBounds bounds;
        QCOMPARE(describe(AddressBook::readEvolutionDatabase(path, bounds)),
                 (QStringList{"John|Doe|1980-03-22", "Jane|Roe|"}));
        QVERIFY(!bounds.leftOut && !bounds.bookUnread);
        QCOMPARE(files(), before);
    }

    void everyBookIsReadOrTold_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("told");
        QTest::newRow("rollback journal, closed cleanly") << "closed" << 2 << false;
        QTest::newRow("rollback journal, its writer gone mid-write") << "hot journal" << 0 << true;
        // A log left from an earlier time says nothing of the change that the journal holds.
        QTest::newRow("rollback journal, its writer gone mid-write, an empty log beside it")
            << "hot journal, empty log" << 0 << true;
        QTest::newRow("rollback journal, its writer gone mid-write, a log's header beside it")
            << "hot journal, log header" << 0 << true;
        // A header that says WAL mode does not undo a change: a writer that died as it turned the book to WAL
        // mode leaves it so.
        QTest::newRow("a journal left mid-write and an empty log beside a database in WAL mode")
            << "hot journal, empty log, WAL mode" << 0 << true;
        QTest::newRow("write-ahead log, closed cleanly") << "closed, log" << 2 << false;
        // A journal that SQLite would not roll back is none.
        QTest::newRow("write-ahead log, closed cleanly, an empty journal beside it")
            << "closed, log, empty journal" << 2 << false;
        QTest::newRow("write-ahead log, closed cleanly, beside it a journal whose header was zeroed")
            << "closed, log, zeroed journal" << 2 << false;
        // SQLite keeps a book in WAL mode by the version for reading alone.
        QTest::newRow("write-ahead log, closed cleanly, its header's versions 1 and 2")
            << "closed, log, versions 1 and 2" << 2 << false;
        QTest::newRow("closed cleanly, the log's index left behind") << "index left" << 2 << false;
        QTest::newRow("closed cleanly, the log a link to nothing") << "log a link to nothing" << 2 << false;
        QTest::newRow("closed cleanly, the log's index a link") << "index a link" << 2 << false;
        QTest::newRow("a log without its index") << "log without index" << 0 << true;
        QTest::newRow("a log and its index, their writer gone") << "writer gone" << 3 << false;
        // SQLite would give the log the database's mode.
        QTest::newRow("an emptied log of its own mode and its index, their writer gone")
            << "emptied log" << 3 << false;
        // Its index removed since, as by a backup restored without it: the log holds nothing to read.
        QTest::newRow("an emptied log without its index, their writer gone")
            << "emptied log alone" << 3 << false;
        // Its writer stopped right after it began a new log, whose header alone was written: SQLite would
        // retry it for seconds.
        QTest::newRow("a log of its header alone and its index, their writer gone")
            << "header alone" << 3 << false;
        // SQLite would delete the log, which holds the book's pages.
        QTest::newRow("an empty database beside its log") << "empty database" << 0 << true;
        QTest::newRow("a log beside a pipe in its index's place") << "index a pipe" << 0 << true;
        QTest::newRow("a log beside a folder in its index's place") << "index a folder" << 0 << true;
        QTest::newRow("a log beside a link to its index") << "log, index a link" << 0 << true;
        QTest::newRow("a link to a log, beside its index") << "log a link" << 0 << true;
        QTest::newRow("a link to a log of its header alone, beside its index")
            << "log a link, header alone" << 0 << true;
        // The moment after a writer opened the book, before its first read made the index: it never comes
        // here.
        QTest::newRow("a log and an index not made, their writer there") << "index not made" << 0 << true;
        QTest::newRow("SQLite's file system cannot be made to open regular files only")
            << "file system" << 0 << true;
    }
    // A book is read, or that it was not read whole is told. One that holds no log to read is read from its
    // database alone; one that SQLite could read only by writing beside it, or whose files are not all where
    // and what SQLite takes them to be, is told. Either way its folder is left as it was, to the files'
    // modes, owners and status times.
    void everyBookIsReadOrTold() {
        QFETCH(QString, state);
        QFETCH(int, listed);
        QFETCH(bool, told);
        QTemporaryDir dir;
        const QString book = dir.path() + "/book";
        const QString path = book + "/contacts.db";
        const bool hotJournal = state.startsWith("hot journal");
        const bool logged = state != "closed" && !hotJournal && state != "file system";
        const QStringList schema{logged ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE",
                                 "CREATE TABLE folder_id (uid TEXT, vcard TEXT)"};
        const QList<QByteArray> cards{card("N:Doe;John\r\n"), card("N:Roe;Jane\r\n")};
        const QString elsewhere = dir.path() + "/elsewhere";
        std::unique_ptr<IndexHolder> holder;
        if (state.startsWith("closed") ||
            QStringList{"index left", "log a link to nothing", "index a link", "file system"}.contains(
                state)) {
            createDatabase(path, schema, cards);
        } else {
            // A writer's files, copied as they are while it has the book open: as a writer that died leaves
            // them.
            const QString source = dir.path() + "/writer/contacts.db";
            const QString log = hotJournal ? "-journal" : "-wal";
            const Writer writer = openWriter(source, schema, cards,
                                             hotJournal                        ? Write::MidWrite
                                             : state.startsWith("emptied log") ? Write::LogEmptied
                                             : state == "header alone"         ? Write::NewLog
                                                                               : Write::InLog);
            QVERIFY(writer);
            QVERIFY(QDir().mkpath(book));
            QVERIFY(QFile::copy(source, path));
            const bool logElsewhere = state.startsWith("log a link");
            QVERIFY(QFile::copy(source + log, logElsewhere ? elsewhere + log : path + log));
            if (logElsewhere) QVERIFY(QFile::link(elsewhere + log, path + log));
            if (state == "writer gone" || state == "emptied log" || logElsewhere || state == "header alone")
                QVERIFY(QFile::copy(source + "-shm", path + "-shm"));
            if (state == "header alone") QVERIFY(QFile::resize(path + "-wal", 32));
            if (state == "log a link, header alone") QVERIFY(QFile::resize(elsewhere + "-wal", 32));
            if (state.startsWith("hot journal, empty log")) QVERIFY(writeBytes(path + "-wal", ""));
            if (state == "hot journal, log header")
                QVERIFY(writeBytes(path + "-wal",
                                   QByteArray::fromHex("377f0682002de21800001000").leftJustified(32, '\0')));
            if (state.startsWith("emptied log")) {
                QCOMPARE(QFileInfo(path + "-wal").size(), 0);
                QVERIFY(QFile::setPermissions(path + "-wal", QFile::ReadOwner | QFile::WriteOwner));
            }
            if (state == "log, index a link") {
                QVERIFY(QFile::copy(source + "-shm", elsewhere + "-shm"));
                QVERIFY(QFile::link(elsewhere + "-shm", path + "-shm"));
            }
            if (state == "index not made") {
                QVERIFY(writeBytes(path + "-shm", QByteArray(32 * 1024, '\0')));
                holder = std::make_unique<IndexHolder>(path + "-shm");
                QVERIFY(holder->holding());
            }
        }
        if (state == "closed, log, empty journal") QVERIFY(writeBytes(path + "-journal", ""));
        if (state == "closed, log, zeroed journal") {
            // As a writer in PERSIST mode leaves it once it has committed: its header zeroed, its pages kept.
            const QString persisted = dir.path() + "/persisted/contacts.db";
            createDatabase(persisted, {"PRAGMA journal_mode = PERSIST", schema[1]}, cards);
            createDatabase(persisted, {"PRAGMA journal_mode = PERSIST", "CREATE TABLE later (x)"});
            const QByteArray journal = readBytes(persisted + "-journal");
            QVERIFY(journal.size() > 28 && journal.startsWith(QByteArray(28, '\0')));
            QVERIFY(journal.count('\0') < journal.size());
            QVERIFY(QFile::copy(persisted + "-journal", path + "-journal"));
        }
        // The versions for writing and for reading in the database's header.
        const auto setVersions = [&path](char write, char read) {
            QFile database(path);
            return database.open(QIODevice::ReadWrite) && database.seek(18) && database.putChar(write) &&
                   database.putChar(read);
        };
        if (state == "closed, log, versions 1 and 2") QVERIFY(setVersions(1, 2));
        if (state.endsWith("WAL mode")) QVERIFY(setVersions(2, 2));
        if (state == "index left") QVERIFY(writeBytes(path + "-shm", QByteArray(32 * 1024, '\0')));
        if (state == "log a link to nothing") QVERIFY(QFile::link(book + "/gone", path + "-wal"));
        if (state == "index a link") {
            QVERIFY(writeBytes(elsewhere + "-shm", QByteArray(32 * 1024, '\0')));
            QVERIFY(QFile::link(elsewhere + "-shm", path + "-shm"));
        }
        if (state == "empty database") QVERIFY(writeBytes(path, ""));
        if (state == "index a pipe") QVERIFY(makeNode(path + "-shm", "pipe"));
        if (state == "index a folder") QVERIFY(QDir().mkpath(path + "-shm"));
        // A time long past, so that a file the reading wrote to shows a later one.
        for (const QString& name : entriesOf(book)) {
            const timespec times[2]{{1'000'000'000, 0}, {1'000'000'000, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(book + '/' + name).constData(), times,
                                 AT_SYMLINK_NOFOLLOW),
                     0);
        }
        const auto files = [&book, &elsewhere] {
            QStringList paths;
            for (const QString& name : entriesOf(book))
                paths << book + '/' + name;
            paths << elsewhere + "-wal" << elsewhere + "-shm"; // where links lead
            QStringList files;
            for (const QString& path : std::as_const(paths)) {
                struct stat status {};
                if (::lstat(QFile::encodeName(path).constData(), &status) != 0) continue;
                // A pipe is not opened: that would wait.
                const QByteArray bytes = QFileInfo(path).isFile() ? readBytes(path) : QByteArray();
                files << QStringLiteral(
                             "%1 %2 %3 bytes, mode %4, owner %5:%6, modified %7, changed %8, SHA-1 %9")
                             .arg(QFileInfo(path).fileName(), nodeKind(path))
                             .arg(status.st_size)
                             .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'))
                             .arg(status.st_uid)
                             .arg(status.st_gid)
                             .arg(timeText(status.st_mtim), timeText(status.st_ctim))
                             .arg(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
            }
            return files;
        };
        const QStringList before = files();

        AddressBook::ReadBounds bounds;
        QList<Contact> read;
        if (state == "file system") {
            // The default file system of a program whose own is one that cannot be given another open().
            sqlite3_vfs fixed = *sqlite3_vfs_find("unix");
            fixed.zName = "fixed";
            fixed.iVersion = 2;
            sqlite3_vfs_register(&fixed, 1);
            read = AddressBook::readEvolutionDatabase(path, bounds);
            sqlite3_vfs_unregister(&fixed);
        } else {
            read = AddressBook::readEvolutionDatabase(path, bounds);
        }
        QCOMPARE(read.size(), listed);
        QCOMPARE(bounds.bookUnread, told);
        QVERIFY(!bounds.leftOut); // none of these is cut by a bound
        // The writer is waited for, as long as the waits last; a writer that is gone, never.
        QCOMPARE(bounds.lockWaits, state == "index not made" ? 0 : AddressBook::ReadBounds().lockWaits);
        QCOMPARE(files(), before);
    }

    // A writer that has just opened the book makes its log's index before its first read: a reading that
    // meets the index not made yet waits for it, and then reads the book whole.
    void aWritersIndexIsWaitedFor() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/book/contacts.db";
        const QString source = dir.path() + "/writer/contacts.db";
        QByteArray index;
        {
            const Writer writer = openWriter(
                source, {"PRAGMA journal_mode = WAL", "CREATE TABLE folder_id (uid TEXT, vcard TEXT)"},
                {card("N:Doe;John\r\n"), card("N:Roe;Jane\r\n")}, Write::InLog);
            QVERIFY(writer);
            QVERIFY(QDir().mkpath(dir.path() + "/book"));
            QVERIFY(QFile::copy(source, path));
            QVERIFY(QFile::copy(source + "-wal", path + "-wal"));
            index = readBytes(source + "-shm");
        }
        QVERIFY(writeBytes(path + "-shm", QByteArray(32 * 1024, '\0')));
        const IndexHolder holder(path + "-shm");
        QVERIFY(holder.holding());
        int waits = 0;
        AddressBook::ReadBounds bounds;
        QList<Contact> read;
        {
            FileSystemStandIn standIn;
            standIn.beforeSleep = [&](int) {
                if (++waits == 3) QVERIFY(writeBytes(path + "-shm", index));
            };
            read = AddressBook::readEvolutionDatabase(path, bounds);
        }
        QCOMPARE(describe(read), (QStringList{"John|Doe|", "Jane|Roe|", "Edgar|Poe|"}));
        QVERIFY(!bounds.bookUnread);
        QVERIFY(!bounds.leftOut);
        QCOMPARE(bounds.lockWaits, AddressBook::ReadBounds().lockWaits - 3);
    }

    void aBookChangedAsItIsReadIsReadAgain_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("lockWaits");
        QTest::addColumn<QStringList>("expected"); // each once; when cut, as far as the bound
        QTest::addColumn<bool>("told");
        QTest::addColumn<qint64>("waited");
        QTest::addColumn<bool>("cut"); // by the bound on SQLite's work
        const qint64 waits = AddressBook::ReadBounds().lockWaits;
        const auto names = [](const char* first, int count) {
            QStringList names;
            for (int i = 0; i < count; ++i)
                names << QStringLiteral("%1%2|Doe|").arg(QLatin1String(first)).arg(i);
            return names;
        };
        const QStringList anns = names("Ann", 8);
        const QStringList bobs = names("Bob", 8);
        // Its last close moves the log's card into the database and removes the log and its index, after the
        // log was looked at.
        QTest::newRow("its writer closes it as it is opened")
            << "closed" << waits << anns + QStringList{"Edgar|Poe|"} << false << qint64(1) << false;
        QTest::newRow("its writer closes it as it is opened, no wait left")
            << "closed" << qint64(0) << QStringList() << true << qint64(0) << false;
        // Closed as the reading passes its first page of cards, the next one damaged: the reading begun again
        // lists each card before the damage once, and spends the bounds once.
        QTest::newRow("closed as it is read, damaged")
            << "closed, damaged" << waits << anns.mid(0, 3) << true << qint64(1) << false;
        // Damage stays whatever a writer at work on a table of its own does to the log: told at once.
        QTest::newRow("damaged, its log growing")
            << "damaged" << waits << anns.mid(0, 3) << true << qint64(0) << false;
        // Read without locks as a writer opens it, renames every card and closes it, writing the database
        // under the reading.
        QTest::newRow("written as its database is read alone")
            << "written" << waits << bobs << false << qint64(1) << false;
        QTest::newRow("written as its database is read alone, no wait left")
            << "written" << qint64(0) << QStringList() << true << qint64(0) << false;
        // A reading that the bound on SQLite's work ends is checked as any other.
        QTest::newRow("written as its database is read alone, the reading cut short")
            << "written, cut short" << waits << names("Bob", 400) << false << qint64(1) << true;
        // Opened and written to its log after it was looked at, before its database is read alone.
        QTest::newRow("opened after it was looked at, as its database is read alone")
            << "opened" << waits << anns + QStringList{"Edgar|Poe|"} << false << qint64(1) << false;
        // Opened as it is read by a writer that stops having begun its log with the header alone: SQLite's
        // own retries sleep only as the waits, and at most 10 ms a wait however long SQLite asks for.
        QTest::newRow("opened, its log begun with the header alone")
            << "header alone" << qint64(5) << QStringList() << true << qint64(5) << false;
        QTest::newRow("opened, its log begun with the header alone, every wait spent")
            << "header alone" << waits << QStringList() << true << waits << false;
        // Another program makes and removes files beside the book as it is read alone: more than the
        // kernel's queue of reports holds, too. Only the book's own files count.
        QTest::newRow("its folder busy") << "busy" << qint64(2) << anns << false << qint64(0) << false;
        QTest::newRow("its folder busy past the kernel's queue")
            << "busy past the queue" << qint64(2) << anns << false << qint64(0) << false;
    }
    // A book whose log or index is made or removed under the reading, or whose files change under a reading
    // without locks, is looked at again and read again once a wait for its writer is spent: as it is now,
    // whole or told, from the bounds as they were before it was first read.
    void aBookChangedAsItIsReadIsReadAgain() {
        QFETCH(QString, change);
        QFETCH(qint64, lockWaits);
        QFETCH(QStringList, expected);
        QFETCH(bool, told);
        QFETCH(qint64, waited);
        QFETCH(bool, cut);
        QTemporaryDir dir;
        const QString path = dir.path() + "/book/contacts.db";
        const QString source = dir.path() + "/writer/contacts.db";
        // Three cards fill a page of the database; cut short, the reading reaches well past the writer's
        // change.
        QList<QByteArray> cards;
        for (int i = 0; i < (cut ? 400 : 8); ++i)
            cards << card("N:Doe;Ann" + QByteArray::number(i) + "\r\nNOTE:" + QByteArray(1200, 'x') + "\r\n");
        const QStringList schema{"PRAGMA journal_mode = WAL",
                                 "CREATE TABLE folder_id (uid TEXT, vcard TEXT)"};
        // Files that another program makes and removes beside the book, each reported three times.
        int busyFiles = 0;
        if (change == "busy") busyFiles = 1500;
        if (change == "busy past the queue") {
            const qint64 queue = readBytes("/proc/sys/fs/inotify/max_queued_events").trimmed().toLongLong();
            if (queue <= 0 || queue > 100'000) QSKIP("The kernel's queue of reports is not of a usual size");
            busyFiles = int(queue / 3 + 1000);
        }
        const bool closedCleanly = change.startsWith("written") || busyFiles > 0;
        QByteArray log;
        QByteArray index;
        if (closedCleanly) {
            // Closed cleanly: no log, its database read alone.
            createDatabase(path, schema, cards);
            createDatabase(source, schema, cards);
            sqlite3* writer = nullptr;
            sqlite3_open_v2(QFile::encodeName(source).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr);
            QCOMPARE(sqlite3_exec(writer, "UPDATE folder_id SET vcard = replace(vcard, 'Ann', 'Bob')",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_close(writer), SQLITE_OK);
        } else {
            const Writer writer =
                openWriter(source, schema, cards, change == "header alone" ? Write::NewLog : Write::InLog);
            QVERIFY(writer);
            log = readBytes(source + "-wal");
            if (change == "header alone") log = log.left(32);
            index = readBytes(source + "-shm");
            QVERIFY(writeBytes(path, readBytes(source)));
            if (change != "header alone" && change != "opened") {
                QVERIFY(writeBytes(path + "-wal", log));
                QVERIFY(writeBytes(path + "-shm", index));
            }
        }
        // As the writer's close left it.
        const QByteArray closed = readBytes(source);
        const qint64 page = qFromBigEndian<quint16>(closed.constData() + 16);
        // Overwrites the page of the database that holds the fourth card.
        const auto damage = [&path, page] {
            const qint64 at = readBytes(path).indexOf("N:Doe;Ann3") / page * page;
            QFile database(path);
            QVERIFY(at > 0 && database.open(QIODevice::ReadWrite) && database.seek(at));
            QCOMPARE(database.write(QByteArray(page, 'x')), page);
        };
        if (change == "damaged") damage();
        int opens = 0;
        bool changed = false;
        int sleeps = 0;
        int longestSleep = 0;
        AddressBook::ReadBounds bounds;
        bounds.lockWaits = lockWaits;
        // One progress call, a thousand steps into the cards.
        if (cut) bounds.steps = 1;
        QList<Contact> read;
        {
            FileSystemStandIn standIn;
            standIn.beforeSleep = [&](int microseconds) {
                ++sleeps;
                longestSleep = std::max(longestSleep, microseconds);
            };
            if (change == "closed" || change == "header alone") {
                standIn.beforeOpen = [&] {
                    if (++opens > 1) return;
                    if (change == "header alone") {
                        QVERIFY(writeBytes(path + "-wal", log));
                        QVERIFY(writeBytes(path + "-shm", index));
                        return;
                    }
                    QVERIFY(writeBytes(path, closed));
                    QVERIFY(QFile::remove(path + "-wal"));
                    QVERIFY(QFile::remove(path + "-shm"));
                };
            } else if (change == "opened") {
                // SQLite found no log to open: the writer makes it then.
                standIn.afterOpeningLog = [&] {
                    if (changed) return;
                    changed = true;
                    QVERIFY(writeBytes(path + "-wal", log));
                    QVERIFY(writeBytes(path + "-shm", index));
                };
            } else if (busyFiles > 0) {
                const QByteArray folder = QFile::encodeName(dir.path() + "/book/");
                standIn.beforeOpen = [&, folder] {
                    for (int i = 0; i < busyFiles; ++i) {
                        const QByteArray other = folder + "other" + QByteArray::number(i);
                        const int fd = ::open(other.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                        QVERIFY(fd >= 0);
                        ::close(fd);
                        QCOMPARE(::unlink(other.constData()), 0);
                    }
                };
            } else if (change == "damaged") {
                // A writer commits to its log once the reading has let go of the book.
                standIn.afterUnlock = [&] {
                    QFile grown(path + "-wal");
                    QVERIFY(grown.open(QIODevice::Append) && grown.write(QByteArray(4096, '\0')) == 4096);
                };
            } else {
                // Past the first page of cards, the writer's change.
                standIn.beforeRead = [&](sqlite3_int64 offset) {
                    if (changed || offset < 3 * page) return;
                    changed = true;
                    if (change.startsWith("written")) {
                        QVERIFY(writeBytes(path, closed));
                        return;
                    }
                    damage();
                    QVERIFY(QFile::remove(path + "-wal"));
                    QVERIFY(QFile::remove(path + "-shm"));
                };
            }
            read = AddressBook::readEvolutionDatabase(path, bounds);
        }
        const QStringList listed = describe(read);
        if (cut) {
            // Past the change, short of the end.
            QVERIFY2(listed.size() > 12 && listed.size() < expected.size(), qPrintable(listed.join(u' ')));
            expected = expected.mid(0, listed.size());
        }
        QCOMPARE(listed, expected);
        QCOMPARE(bounds.bookUnread, told);
        QCOMPARE(bounds.leftOut, cut);
        QCOMPARE(lockWaits - bounds.lockWaits, waited);
        QCOMPARE(sleeps, waited); // SQLite sleeps only as the waits
        QVERIFY2(longestSleep <= 10'000, qPrintable(QString::number(longestSleep)));
        QCOMPARE(AddressBook::ReadBounds().contacts - bounds.contacts, qint64(expected.size()));
    }

    void boundUsedUpExactly_data() {
        QTest::addColumn<QString>("bound");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QByteArrayList>("vcfs");
        QTest::addColumn<bool>("told");
        QTest::addColumn<int>("opened"); // the files opened
        const QByteArray two = card("N:A;Ann\r\n") + card("N:B;Bob\r\n");
        const QByteArray third = card("N:C;Cy\r\n");
        // Ann's and Bob's cards use up each bound to the last.
        const QList<QPair<QString, qint64>> bounds{
            {"totalBytes", two.size()}, {"contacts", 2}, {"lines", 8}, {"files", 1}};
        for (const auto& [bound, value] : bounds) {
            const auto row = [&bound, &value](const char* then) -> QTestData& {
                return QTest::addRow("%s, then %s", qPrintable(bound), then) << bound << value;
            };
            const bool files = bound == "files";
            row("an empty file") << QByteArrayList{two, ""} << false << (files ? 1 : 2);
            row("a line break") << QByteArrayList{two + "\r\n"} << false << 1;
            // Past the files, a file is not opened: only an empty one is known to hold nothing.
            row("a file of a line break") << QByteArrayList{two, "\r\n"} << files << (files ? 1 : 2);
            // Once a card is left out, no further file is opened.
            row("cards in two files") << QByteArrayList{two, third, third} << true << (files ? 1 : 2);
            if (!files)
                row("line breaks and a card") << QByteArrayList{two + "\r\n\r\n" + third} << true << 1;
            if (bound == "totalBytes") {
                // Past the bytes, only so many line breaks are read on.
                row("more than 1 KB of line breaks and a card")
                    << QByteArrayList{two + QByteArray(1200, '\n') + third} << true << 1;
                // What follows them is not looked at: it may be a card.
                row("more than 1 KB of line breaks")
                    << QByteArrayList{two + QByteArray(1200, '\n')} << true << 1;
                // Past the bytes, only line breaks are known to hold nothing.
                row("a file of a byte-order mark and blanks")
                    << QByteArrayList{two, "\xEF\xBB\xBF \t\r\n"} << true << 2;
            }
        }
    }
    // A bound used up to the last by what the files hold tells nothing; only a card it leaves unread is told.
    void boundUsedUpExactly() {
        QFETCH(QString, bound);
        QFETCH(qint64, value);
        QFETCH(QByteArrayList, vcfs);
        QFETCH(bool, told);
        QFETCH(int, opened);
        QTemporaryDir dir;
        const QString root = dir.path() + "/contacts";
        for (qsizetype i = 0; i < vcfs.size(); ++i)
            QVERIFY(writeBytes(root + QStringLiteral("/%1.vcf").arg(i + 1), vcfs[i]));
        AddressBook::ReadBounds bounds;
        const QStringList names{"totalBytes", "contacts", "lines", "files"};
        qint64* fields[] = {&bounds.totalBytes, &bounds.contacts, &bounds.lines, &bounds.files};
        *fields[names.indexOf(bound)] = value;
        const qint64 files = bounds.files;
        QCOMPARE(describe(AddressBook::readFolder(root, bounds)), (QStringList{"Ann|A|", "Bob|B|"}));
        QCOMPARE(bounds.leftOut, told);
        QCOMPARE(files - bounds.files, opened);
    }

    // SQLite's memory is bounded while it reads a book: a card that needs more stops the reading, and that is
    // told; the bound of a real book is far larger.
    void heapBound() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/contacts.db";
        createEvolutionDatabase(path, {card("N:A;Ann\r\n"),
                                       card("N:B;Bob\r\nNOTE:" + QByteArray(600'000, 'x') + "\r\n"),
                                       card("N:C;Cy\r\n")});
        AddressBook::ReadBounds bounds;
        bounds.heapBytes = 512 * 1024;
        QCOMPARE(describe(AddressBook::readEvolutionDatabase(path, bounds)), QStringList{"Ann|A|"});
        QVERIFY(bounds.leftOut);
        AddressBook::ReadBounds defaults;
        QCOMPARE(describe(AddressBook::readEvolutionDatabase(path, defaults)),
                 (QStringList{"Ann|A|", "Bob|B|", "Cy|C|"}));
        QVERIFY(!defaults.leftOut);
    }

    void realEvolutionBooksAreReadWhole_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("photoBytes");
        for (const auto& [count, photoBytes] : {std::pair{20'000, 3 * 1024}, std::pair{2'000, 50 * 1024}})
            QTest::newRow(qPrintable(QStringLiteral("%1 contacts with photos of %2 KB")
                                         .arg(QLocale(QLocale::English).toString(count / largeBookShare))
                                         .arg(photoBytes / 1024)))
                << count / largeBookShare << photoBytes;
    }
    // Evolution books as large as real ones are read whole with the bounds as they are: each card holds a
    // photo, folded at 75 characters as vCard writers fold it.
    void realEvolutionBooksAreReadWhole() {
        QFETCH(int, count);
        QFETCH(int, photoBytes);
        QTemporaryDir dir;
        const DataHome dataHome(dir.path());
        QVERIFY(writeLargeBook(dir.path(), LargeBook::Evolution, count, photoBytes));

        AddressBook::ReadBounds bounds;
        const QList<Contact> contacts = AddressBook::readContacts(bounds);
        QCOMPARE(contacts.size(), count);
        QVERIFY(!bounds.leftOut && !bounds.bookUnread);
        QCOMPARE(describe(contacts.first()), QStringLiteral("Firstname0|Lastname0|1940-01-01"));
        QCOMPARE(describe(contacts.last()), QStringLiteral("Firstname%1|Lastname%1|").arg(count - 1) +
                                                largeBookBirthday(count - 1).toString(Qt::ISODate));
        QVERIFY(std::all_of(contacts.cbegin(), contacts.cend(), hasItsCardsBirthday));
    }

    // While Evolution's server holds a book's lock, the reading waits for it a bounded number of times, for
    // all books together, and tells that contacts were left out.
    void lockWaitsAreOneBound() {
        QTemporaryDir dir;
        const DataHome dataHome(dir.path());
        const QString books = dir.path() + "/evolution/addressbook";
        for (const char* book : {"a", "b"})
            createEvolutionDatabase(books + '/' + book + "/contacts.db", {card("N:Doe;John\r\n")});
        {
            QList<QSqlDatabase> writers;
            for (const char* book : {"a", "b"}) {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", book);
                db.setDatabaseName(books + '/' + book + "/contacts.db");
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY2(query.exec("BEGIN EXCLUSIVE"), qPrintable(query.lastError().text()));
                writers << db;
            }
            AddressBook::ReadBounds bounds;
            bounds.lockWaits = 3;
            QVERIFY(AddressBook::readContacts(bounds).isEmpty());
            QCOMPARE(bounds.lockWaits, 0);
            // Still locked once the waits are spent, the books could not be read as they are: that says
            // nothing of how much they hold.
            QVERIFY(bounds.bookUnread);
            QVERIFY(!bounds.leftOut);
            for (QSqlDatabase& db : writers)
                db.close();
        }
        QSqlDatabase::removeDatabase("a");
        QSqlDatabase::removeDatabase("b");
        AddressBook::ReadBounds bounds;
        QCOMPARE(AddressBook::readContacts(bounds).size(), 2);
        QCOMPARE(bounds.lockWaits, AddressBook::ReadBounds().lockWaits);
        QVERIFY(!bounds.leftOut);
    }

    void realAddressBooksAreReadWhole_data() {
        QTest::addColumn<LargeBook>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("photoBytes");
        const int most = int(AddressBook::ReadBounds().contacts) / largeBookShare;
        QTest::newRow("3 KB photos, one file per contact") << LargeBook::FilePerContact << most << 3 * 1024;
        QTest::newRow("3 KB photos, one file") << LargeBook::OneFile << most << 3 * 1024;
        QTest::newRow("50 KB photos, one file per contact")
            << LargeBook::FilePerContact << 2000 / largeBookShare << 50 * 1024;
        QTest::newRow("50 KB photos, one file") << LargeBook::OneFile << 2000 / largeBookShare << 50 * 1024;
        QTest::newRow("an Evolution book") << LargeBook::Evolution << most << 0;
    }
    // As many contacts as the bounds allow, kept as the usual programs keep them, are all read, whatever the
    // machine is doing: no bound is a time. Their photos are folded at 75 columns, as the programs write
    // them.
    void realAddressBooksAreReadWhole() {
        QFETCH(LargeBook, kind);
        QFETCH(int, count);
        QFETCH(int, photoBytes);
        QTemporaryDir dir;
        const DataHome dataHome(dir.path());
        QVERIFY(writeLargeBook(dir.path(), kind, count, photoBytes));
        AddressBook::ReadBounds bounds;
        const QList<Contact> contacts = AddressBook::readContacts(bounds);
        QCOMPARE(contacts.size(), count);
        QVERIFY(std::all_of(contacts.cbegin(), contacts.cend(), hasItsCardsBirthday));
        QVERIFY(!bounds.leftOut && !bounds.bookUnread);
    }

private:
    struct Reading {
        QStringList cards; // "damaged" for a damaged one
        qint64 linesLeft;
        bool whole; // read to the end
    };

    // Reads text in pieces of the given size (the text's size: at once), up to the given lines and cards.
    static Reading readVCards(const QByteArray& text, qsizetype piece, qint64 lines, int cards) {
        Reading reading{{}, lines, false};
        const auto take = [&reading, cards](std::optional<Contact>&& contact) {
            reading.cards.append(contact ? describe(*contact) : QStringLiteral("damaged"));
            return reading.cards.size() < cards;
        };
        if (piece == text.size()) {
            reading.whole = AddressBook::parseVCards(QByteArrayView(text), take, reading.linesLeft);
            return reading;
        }
        AddressBook::VCardReader reader(take, reading.linesLeft);
        bool goesOn = true;
        for (qsizetype at = 0; at < text.size() && goesOn; at += piece)
            goesOn = reader.read(QByteArrayView(text.constData() + at, std::min(piece, text.size() - at)));
        reading.whole = goesOn && reader.finish();
        return reading;
    }

    // Points the address book at another data folder while it lives.
    class DataHome {
    public:
        explicit DataHome(const QString& path) : old_(qgetenv("XDG_DATA_HOME")) {
            qputenv("XDG_DATA_HOME", QFile::encodeName(path));
        }
        ~DataHome() { qputenv("XDG_DATA_HOME", old_); }
        DataHome(const DataHome&) = delete;
        DataHome& operator=(const DataHome&) = delete;

    private:
        QByteArray old_;
    };

    // While it lives, SQLite opens files through this stand-in for its own file system, which calls
    // beforeOpen when SQLite is about to open a book's database, afterOpeningLog once it tried to open the
    // book's log, beforeRead with the offset of each read of the database, afterUnlock each time SQLite has
    // let go of its lock on it and beforeSleep with the time it is handed when it waits: moments at which
    // another program may change the book, after anything the program could have looked at.
    class FileSystemStandIn {
    public:
        FileSystemStandIn() : own_(sqlite3_vfs_find("unix")) {
            vfs_ = *own_;
            vfs_.zName = "stand-in";
            vfs_.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
                FileSystemStandIn* self = current;
                const bool database = flags & SQLITE_OPEN_MAIN_DB;
                if (database && self->beforeOpen) self->beforeOpen();
                const int result = self->own_->xOpen(self->own_, name, file, flags, outFlags);
                if ((flags & SQLITE_OPEN_WAL) && self->afterOpeningLog) self->afterOpeningLog();
                if (result == SQLITE_OK && database && file->pMethods) {
                    self->ownMethods_ = file->pMethods;
                    self->methods_ = *file->pMethods;
                    self->methods_.xRead = [](sqlite3_file* f, void* buffer, int amount,
                                              sqlite3_int64 offset) {
                        if (current->beforeRead) current->beforeRead(offset);
                        return current->ownMethods_->xRead(f, buffer, amount, offset);
                    };
                    self->methods_.xUnlock = [](sqlite3_file* f, int level) {
                        const int unlocked = current->ownMethods_->xUnlock(f, level);
                        if (level == SQLITE_LOCK_NONE && current->afterUnlock) current->afterUnlock();
                        return unlocked;
                    };
                    file->pMethods = &self->methods_;
                }
                return result;
            };
            vfs_.xSleep = [](sqlite3_vfs*, int microseconds) {
                if (current->beforeSleep) current->beforeSleep(microseconds);
                return current->own_->xSleep(current->own_, microseconds);
            };
            current = this;
            sqlite3_vfs_register(&vfs_, 1);
        }
        ~FileSystemStandIn() {
            sqlite3_vfs_unregister(&vfs_);
            current = nullptr;
        }
        FileSystemStandIn(const FileSystemStandIn&) = delete;
        FileSystemStandIn& operator=(const FileSystemStandIn&) = delete;

        std::function<void()> beforeOpen;
        std::function<void()> afterOpeningLog;
        std::function<void(sqlite3_int64)> beforeRead;
        std::function<void()> afterUnlock;
        std::function<void(int)> beforeSleep;

    private:
        static inline FileSystemStandIn* current = nullptr;
        sqlite3_vfs* own_;
        sqlite3_vfs vfs_{};
        const sqlite3_io_methods* ownMethods_ = nullptr;
        sqlite3_io_methods methods_{};
    };

    static QString timeText(const timespec& time) {
        return QStringLiteral("%1.%2").arg(time.tv_sec).arg(time.tv_nsec, 9, 10, QLatin1Char('0'));
    }

    using Writer = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    enum class Write {
        MidWrite,   // stopped mid-write, its changed pages in the database, its journal hot
        InLog,      // a card written to the log only, and read since, so that the index marks it read
        LogEmptied, // the card moved into the database and the log emptied
        NewLog      // then a new log begun with another card
    };
    // A writer holding the book at path open, with cards and then the write done: its files are as a writer
    // that died at that moment leaves them. Null when it could not be made.
    static Writer openWriter(const QString& path, const QStringList& schema, const QList<QByteArray>& cards,
                             Write write) {
        createDatabase(path, schema, cards);
        sqlite3* handle = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        Writer writer(handle, sqlite3_close);
        const qint64 committed = QFileInfo(path).size();
        const char* sql =
            write == Write::MidWrite
                // A cache too small for the write: changed pages go to the database before the commit.
                ? "PRAGMA cache_size = 1; BEGIN; "
                  "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r LIMIT 500) "
                  "INSERT INTO folder_id SELECT 'x', printf('%.*c', 1000, 'x') FROM r"
                : "PRAGMA wal_autocheckpoint = 0; "
                  "INSERT INTO folder_id VALUES ('c', 'BEGIN:VCARD\r\nN:Poe;Edgar\r\nEND:VCARD\r\n'); "
                  "SELECT count(*) FROM folder_id";
        bool done = handle && sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        if (write == Write::MidWrite)
            done = done && QFileInfo(path).size() > committed && QFileInfo(path + "-journal").size() > 0;
        else
            done = done && QFileInfo(path + "-wal").size() > 0;
        if (write == Write::LogEmptied || write == Write::NewLog)
            done = done && sqlite3_exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr,
                                        nullptr) == SQLITE_OK;
        if (write == Write::NewLog)
            done = done &&
                   sqlite3_exec(
                       handle,
                       "INSERT INTO folder_id VALUES ('d', 'BEGIN:VCARD\r\nN:Poe;Lenore\r\nEND:VCARD\r\n')",
                       nullptr, nullptr, nullptr) == SQLITE_OK &&
                   QFileInfo(path + "-wal").size() > 32;
        if (!done) writer.reset();
        return writer;
    }

    // Another program holding the book whose log index is at path open, as Evolution's server does: it holds
    // SQLite's reader lock on the index (its byte 128) until it goes.
    class IndexHolder {
    public:
        explicit IndexHolder(const QString& index) {
            const QByteArray path = QFile::encodeName(index);
            int ready[2];
            int done[2];
            if (::pipe(ready) != 0) return;
            if (::pipe(done) != 0) {
                ::close(ready[0]);
                ::close(ready[1]);
                return;
            }
            pid_ = ::fork();
            if (pid_ == 0) {
                // Only calls that are safe in the child of a process with threads.
                ::close(ready[0]);
                ::close(done[1]);
                const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
                struct flock lock {};
                lock.l_type = F_RDLCK;
                lock.l_whence = SEEK_SET;
                lock.l_start = 128;
                lock.l_len = 1;
                const char held = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
                char end = 0;
                if (::write(ready[1], &held, 1) == 1) (void)!::read(done[0], &end, 1);
                ::_exit(0);
            }
            ::close(ready[1]);
            ::close(done[0]);
            char held = 0;
            holding_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
            ::close(ready[0]);
            done_ = done[1];
        }
        ~IndexHolder() {
            if (done_ >= 0) ::close(done_);
            if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        }
        IndexHolder(const IndexHolder&) = delete;
        IndexHolder& operator=(const IndexHolder&) = delete;
        bool holding() const { return holding_; }

    private:
        pid_t pid_ = -1;
        int done_ = -1;
        bool holding_ = false;
    };

    static ino_t inodeOf(const QString& path) { return inodeOf(QFile::encodeName(path)); }
    static ino_t inodeOf(const QByteArray& path) {
        struct stat status {};
        return ::lstat(path.constData(), &status) == 0 ? status.st_ino : 0;
    }

    static void createDatabase(const QString& path, const QStringList& schema,
                               const QList<QByteArray>& cards = {}) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // A database's encoding is set before anything is written to it.
            for (const QString& statement : schema)
                if (statement.startsWith("PRAGMA"))
                    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            QVERIFY(db.transaction());
            for (const QString& statement : schema)
                if (!statement.startsWith("PRAGMA"))
                    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            for (qsizetype i = 0; i < cards.size(); ++i) {
                QVERIFY(query.prepare("INSERT INTO folder_id (uid, vcard) VALUES (?, ?)"));
                query.addBindValue(QStringLiteral("pas-id-%1").arg(i));
                query.addBindValue(cards[i].isNull() ? QVariant() : QVariant(QString::fromUtf8(cards[i])));
                QVERIFY(query.exec());
            }
            QVERIFY(db.commit());
        }
        QSqlDatabase::removeDatabase("fixture");
    }

    // Evolution keeps each contact's card in the vcard column of folder_id.
    static void createEvolutionDatabase(const QString& path, const QList<QByteArray>& cards) {
        createDatabase(path,
                       {"CREATE TABLE folder_id (uid TEXT PRIMARY KEY, Rev TEXT, file_as TEXT, vcard TEXT)"},
                       cards);
    }

    // Writes head, count bytes of filler and tail to path, the filler a megabyte at a time, so that a large
    // file is never held whole.
    static bool writeWithFiller(const QString& path, const QByteArray& head, char filler, qint64 count,
                                const QByteArray& tail) {
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
            file.write(head) != head.size())
            return false;
        const QByteArray piece(1024 * 1024, filler);
        for (qint64 left = count; left > 0; left -= piece.size()) {
            const qint64 n = std::min<qint64>(left, piece.size());
            if (file.write(piece.constData(), n) != n) return false;
        }
        return file.write(tail) == tail.size() && file.flush();
    }

    // How the usual programs keep a large book: one vCard file per contact in folders as a sync tool keeps
    // them, all in one vCard file, or an Evolution book.
    enum class LargeBook { FilePerContact, OneFile, Evolution };

    // The largest books the bounds let be read whole. Under AddressSanitizer reading is many times slower and
    // each card's memory is kept a while after it is freed: books of a tenth of the contacts go through the
    // same code there.
#ifdef __SANITIZE_ADDRESS__
    static constexpr int largeBookShare = 10;
#else
    static constexpr int largeBookShare = 1;
#endif

    static QDate largeBookBirthday(int contact) {
        return QDate(1940, 1, 1).addDays(contact);
    }

    // Whether a contact of a large book has the birthday its card gives, found by the number in its name.
    static bool hasItsCardsBirthday(const Contact& c) {
        bool isNumber = false;
        const int contact = c.lastName.mid(8).toInt(&isNumber); // "Lastname" and the number
        return isNumber && c.birthday == largeBookBirthday(contact);
    }

    // Contact i of a large book as address books write it, with photo (a folded PHOTO property, or nothing).
    // Made in one piece: a card of a 50 KB photo is not copied again for each of its lines.
    static QByteArray largeBookCard(int i, const QByteArray& photo) {
        const QByteArray n = QByteArray::number(i);
        return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:pas-id-" % n % "\r\nN:Lastname" % n % ";Firstname" % n %
               ";;;\r\nFN:Firstname" % n % " Lastname" % n % "\r\nEMAIL;TYPE=HOME:person" % n %
               "@example.org\r\nTEL;TYPE=CELL:+49 170 " % n % "\r\nBDAY:" %
               largeBookBirthday(i).toString(Qt::ISODate).toLatin1() % "\r\n" % photo %
               "REV:2024-01-15T10:00:00Z\r\nEND:VCARD\r\n";
    }

    // Writes a book of count contacts, each with a photo of photoBytes random bytes (none for 0), under the
    // data folder, a card at a time: the largest books are never held whole. An Evolution book is in WAL mode
    // and closed, as Evolution leaves it.
    static bool writeLargeBook(const QString& data, LargeBook kind, int count, int photoBytes) {
        QByteArray photo;
        if (photoBytes > 0) {
            QByteArray picture(photoBytes, Qt::Uninitialized);
            QRandomGenerator random(3);
            for (char& c : picture)
                c = char(random.bounded(256));
            const QByteArray line = "PHOTO;ENCODING=b;TYPE=JPEG:" + picture.toBase64();
            photo = line.left(75) + "\r\n";
            for (qsizetype at = 75; at < line.size(); at += 74)
                photo += ' ' + line.mid(at, 74) + "\r\n";
        }
        if (kind == LargeBook::FilePerContact) {
            for (int i = 0; i < count; ++i)
                if (!writeBytes(data + QStringLiteral("/contacts/account%1/%2.vcf").arg(i % 3).arg(i),
                                largeBookCard(i, photo)))
                    return false;
            return true;
        }
        if (kind == LargeBook::OneFile) {
            QFile file(data + "/contacts/all.vcf");
            if (!QDir().mkpath(data + "/contacts") || !file.open(QIODevice::WriteOnly)) return false;
            for (int i = 0; i < count; ++i) {
                const QByteArray card = largeBookCard(i, photo);
                if (file.write(card) != card.size()) return false;
            }
            return file.flush();
        }
        const QString path = data + "/evolution/addressbook/system/contacts.db";
        bool written = QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "large book");
            db.setDatabaseName(path);
            written = written && db.open();
            QSqlQuery query(db);
            written = written && query.exec("PRAGMA journal_mode = WAL") &&
                      query.exec("CREATE TABLE folder_id (uid TEXT PRIMARY KEY, Rev TEXT, file_as TEXT, "
                                 "vcard TEXT)") &&
                      db.transaction() && query.prepare("INSERT INTO folder_id (uid, vcard) VALUES (?, ?)");
            for (int i = 0; written && i < count; ++i) {
                query.addBindValue(QStringLiteral("pas-id-%1").arg(i));
                query.addBindValue(QString::fromLatin1(largeBookCard(i, photo)));
                written = query.exec();
            }
            written = written && db.commit();
        }
        QSqlDatabase::removeDatabase("large book");
        return written;
    }
};

QTEST_GUILESS_MAIN(TestAddressBook)
#include "tst_address_book.moc"
