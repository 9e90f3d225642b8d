/*
 * Tests that each picture accessor loads its file from the pictures folder once and keeps it,
 * while a missing or unreadable file gives a null pixmap and is tried again on every call. The
 * entries table pairs each file name with its accessor and expected size, and addRows turns it
 * into the data rows of both data-driven tests. Each test first calls setFolder with an empty
 * string, which the tests rely on to point back at the shipped folder with nothing kept. Loads are
 * counted by reading loadCount before and after the accessor calls.
 */
#include "app/pictures.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

using Accessor = QPixmap (*)();
// Registering the function-pointer type lets it be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Accessor)

namespace {

struct Entry {
    const char* file;
    Accessor accessor;
    QSize size;
};

// Each file name is used as the row name and to copy the file out of the shipped folder, and each
// size is compared with the loaded pixmap.
const Entry entries[] = {
    {"bioGraph.png", bioGraph, {317, 238}},
    {"kelo05.png", kelo05, {317, 238}},
    {"paypal.gif", paypal, {180, 40}},
    {"calendarSmall.gif", calendarSmall, {16, 16}},
    {"colorPalette.png", colorPalette, {40, 40}},
    {"arrows.png", arrows, {48, 48}},
    {"arrowsNext.png", arrowsNext, {48, 48}},
    {"arrowsPrev.png", arrowsPrev, {48, 48}},
    {"arrowsUp.png", arrowsUp, {48, 48}},
    {"arrowsDown.png", arrowsDown, {48, 48}},
};

void addRows() {
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    for (const Entry& entry : entries)
        QTest::newRow(entry.file) << entry.accessor << QString::fromLatin1(entry.file) << entry.size;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

    QString shipped; // the resources folder beside the test executable

private slots:
    void initTestCase() {
        Pictures::setFolder(QString());
        shipped = Pictures::folder();
        // If the shipped folder is missing, the failure message prints its path.
        QVERIFY2(QFileInfo(shipped).isDir(), qPrintable(shipped));
    }

    // Every test starts from the shipped folder with nothing kept.
    void init() { Pictures::setFolder(QString()); }
    void cleanupTestCase() { Pictures::setFolder(QString()); }

    void shippedPictureLoadsOnceAtItsSize_data() { addRows(); }
    void shippedPictureLoadsOnceAtItsSize() {
        QFETCH(Accessor, accessor);
        QFETCH(QSize, size);

        // The count is checked as a difference from this value, so the test does not depend on how
        // many loads came before.
        const int before = Pictures::loadCount();
        const QPixmap first = accessor();
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), size);
        QCOMPARE(Pictures::loadCount(), before + 1);

        const QPixmap second = accessor();
        // An equal cacheKey shows that the kept pixmap was handed back rather than a new one
        // loaded; the unchanged count below confirms it.
        QCOMPARE(second.cacheKey(), first.cacheKey());
        QCOMPARE(Pictures::loadCount(), before + 1);
    }

    // A missing file gives nothing and is tried again on every call, without affecting the others;
    // once the file is there it loads and is kept.
    void missingFileIsTriedUntilItAppears_data() { addRows(); }
    void missingFileIsTriedUntilItAppears() {
        QFETCH(Accessor, accessor);
        QFETCH(QString, file);
        QFETCH(QSize, size);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The temporary folder gets every shipped picture except this row's file, so only that one
        // is missing.
        for (const Entry& entry : entries) {
            const QString name = QString::fromLatin1(entry.file);
            if (name != file) QVERIFY(QFile::copy(QDir(shipped).filePath(name), folder.filePath(name)));
        }
        Pictures::setFolder(folder.path());

        int loads = Pictures::loadCount();
        // Each of three calls adds one load, which shows that a failure is not remembered.
        for (int call = 0; call < 3; ++call) {
            QVERIFY(accessor().isNull());
            QCOMPARE(Pictures::loadCount(), ++loads);
        }
        // The other pictures still load while this one is missing.
        for (const Entry& entry : entries) {
            if (QString::fromLatin1(entry.file) != file) QVERIFY(!entry.accessor().isNull());
        }

        // After the file is copied in, the next call loads it once and later calls reuse it.
        QVERIFY(QFile::copy(QDir(shipped).filePath(file), folder.filePath(file)));
        loads = Pictures::loadCount();
        const QPixmap loaded = accessor();
        QVERIFY(!loaded.isNull());
        QCOMPARE(loaded.size(), size);
        QCOMPARE(Pictures::loadCount(), loads + 1);
        QCOMPARE(accessor().cacheKey(), loaded.cacheKey());
        QCOMPARE(Pictures::loadCount(), loads + 1);
    }

    // A file that is there but is not a picture gives nothing too, and is tried again.
    void unreadableFileGivesNothing() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile bad(folder.filePath(QStringLiteral("paypal.gif")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        Pictures::setFolder(folder.path());

        const int before = Pictures::loadCount();
        QVERIFY(paypal().isNull());
        QVERIFY(paypal().isNull());
        // Two calls give two loads, so an unreadable file is retried just like a missing one.
        QCOMPARE(Pictures::loadCount(), before + 2);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
