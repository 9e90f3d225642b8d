#include "app/app.h"
#include "app/startup.h"
#include "main_window/data_win.h"
#include "test_support.h"
#include "toolkit/seams.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A file name that a rich-text box would take for a picture of the file "hang".
const QString pictureName = QStringLiteral("<img src=hang>.txt");

} // namespace

// The program's real message windows and Qt's own, answered here in the user's place.
class PlainMessagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        setUpApplication();
        resetSeams();
        // Qt's own file dialog, whatever the desktop's theme offers.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

    void messagesShowTheirTextAsTyped_data();
    void messagesShowTheirTextAsTyped();

private:
    IsolatedHome home_;
};

void PlainMessagesTest::messagesShowTheirTextAsTyped_data() {
    // "tell", "ask", "tell over a window", Qt's own "question", or the box that comes when "save names as"
    // picks a file that is there
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // A file name the user typed, named in a message before its first line break: a rich-text box would draw
    // "chart.pdf" in italics, or load "hang" as its picture.
    const QString italic = QStringLiteral("The chart could not be printed to \"/home/anna/<i>chart.pdf\": "
                                          "Not a file.");
    const QString picture = QStringLiteral("The chart could not be printed to \"/home/anna/<img src=hang>.pdf\""
                                           ": Not a file.\nChoose another name.");
    QTest::newRow("told, a tag") << "tell" << italic;
    QTest::newRow("told, a picture") << "tell" << picture;
    QTest::newRow("told over a window, a picture") << "tell over a window" << picture;
    QTest::newRow("asked, a picture") << "ask" << QStringLiteral("Save changes to \"<img src=hang>.txt\"?");
    // As the print dialog asks before it writes over a file.
    QTest::newRow("Qt's question, a picture")
        << "question" << QStringLiteral("/home/anna/<img src=hang>.pdf already exists.\nDo you want to overwrite it?");
    // The save dialog asks nothing: the one box is the program's question, the name set apart.
    QTest::newRow("saved over a file, a picture")
        << "save names as" << '"' + apart(pictureName) + "\" already exists. Do you want to replace it?";
}

void PlainMessagesTest::messagesShowTheirTextAsTyped() {
    QFETCH(QString, box);
    QFETCH(QString, text);

    // "hang" is a FIFO in the current folder: opening it for reading would wait for a writer for good. A
    // writer here stands ready for every open, so a box that opens it shows up in opened, and nothing waits.
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("hang")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // The file the list is saved over.
    const QString existing = folder.filePath(pictureName);
    if (box == "save names as") QVERIFY(writeBytes(existing, "kept"));
    std::atomic<int> opened{0};
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (;;) {
            const int fd = ::open(fifo.constData(), O_WRONLY);
            if (fd >= 0) ::close(fd);
            if (stop) return;
            ++opened;
        }
    });

    // The next box shown: its text and format are read, and it is closed as by Escape.
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    const auto readTheNextBox = [&] {
        QTimer::singleShot(0, [&] {
            auto* shownBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shownBox) return;
            if (auto* label = shownBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                shown = label->text();
                format = label->textFormat();
            }
            shownBox->reject();
        });
    };
    bool dialogShown = false;
    if (box != "save names as") readTheNextBox();
    if (box == "tell") {
        seams().tell(nullptr, text);
    } else if (box == "tell over a window") {
        QWidget window;
        seams().tell(&window, text);
    } else if (box == "save names as") {
        // The box that comes next is read, be it the dialog's own or the program's after it.
        whenModal<QFileDialog>(
            [&](QFileDialog* dialog) {
                readTheNextBox();
                dialog->selectFile(existing);
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            },
            &dialogShown);
        App app;
        app.saveNamesAs();
        if (dataWIn* window = dataWIn::openInstance()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else if (box == "ask") {
        QCOMPARE(seams().askYesNoCancel(nullptr, text), Answer::Cancel);
    } else {
        QMessageBox::question(nullptr, QStringLiteral("Print to File"), text);
    }
    const int openedByTheBox = opened;

    // Lets the writer go, whatever happened.
    stop = true;
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (reader >= 0) ::close(reader);
    QDir::setCurrent(before);

    QCOMPARE(openedByTheBox, 0);
    QCOMPARE(shown, text);
    QCOMPARE(format, Qt::PlainText);
    if (box == "save names as") {
        QVERIFY(dialogShown);
        // Escape answered the question: the file stays as it was.
        QCOMPARE(readBytes(existing), QByteArray("kept"));
    }
}

QTEST_MAIN(PlainMessagesTest)
#include "tst_plain_messages.moc"
