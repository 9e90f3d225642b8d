#include "names_list/names_file.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
QList<Person> tenThousandPeople() {
    QList<Person> people;
    for (int i = 0; i < 10000; ++i)
        people << Person{QString::fromUtf8("Zoë-%1").arg(i), QString::fromUtf8("Müller Łukasz %1").arg(i),
                         QStringLiteral("19%1-%2-%3")
                             .arg(i % 100, 2, 10, QLatin1Char('0'))
                             .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                             .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))};
    return people;
}
} // namespace

class BenchNamesFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath("Friends.txt");
        people_ = tenThousandPeople();
        QVERIFY(writeNamesFile(path_, "Friends.txt", people_, nullptr));
    }

    // Reading and parsing a list of 10,000 people.
    void open() {
        NamesFileResult read;
        QBENCHMARK {
            read = readNamesFile(path_);
        }
        QVERIFY(read.ok);
        QCOMPARE(read.people.size(), people_.size());
    }

    // Formatting and writing a list of 10,000 people.
    void save() {
        bool ok = false;
        QBENCHMARK {
            ok = writeNamesFile(path_, "Friends.txt", people_, nullptr);
        }
        QVERIFY(ok);
    }

private:
    QTemporaryDir dir_;
    QString path_;
    QList<Person> people_;
};

QTEST_APPLESS_MAIN(BenchNamesFile)
#include "bench_names_file.moc"
