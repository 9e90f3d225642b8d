#pragma once
#include "app/app.h"
#include "app/startup.h"
#include "chart/chart_drawing.h"
#include "names_list/names_file.h"

// Shared by the tests: a private home folder, so no test reads or writes the user's real files.
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

class IsolatedHome {
public:
    IsolatedHome() {
        const QString home = dir_.path();
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
        qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
        qputenv("XDG_DATA_DIRS", (home + "/usr/share").toUtf8());
        QDir(home).mkpath(QStringLiteral("Documents"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    QString path() const { return dir_.path(); }
    QString configFolder() const { return dir_.path() + "/.config"; }
    QString dataFolder() const { return dir_.path() + "/.local/share"; }

private:
    QTemporaryDir dir_;
};

// A file's bytes; a text no file holds when it cannot be read, so that it never passes for expected bytes.
inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes bytes to path, creating the folders on the way; false when that fails.
inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Offscreen, every window-system event (expose, resize, move, activation) is queued in this process and
// the program runs no timers, so a test waits by delivering what is queued, a bounded number of rounds,
// until condition holds: never by a clock, so a slow or busy machine waits exactly as long as a fast one.
template <typename Condition> bool settle(Condition condition) {
    for (int round = 0; round < 100 && !condition(); ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return condition();
}

// QCOMPARE and QVERIFY once the events settle, so that a failure still shows both values.
#define SETTLED_COMPARE(actual, expected)                                                                    \
    do {                                                                                                     \
        settle([&] { return (actual) == (expected); });                                                      \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)
#define SETTLED_VERIFY(condition)                                                                            \
    do {                                                                                                     \
        settle([&] { return bool(condition); });                                                             \
        QVERIFY(condition);                                                                                  \
    } while (false)

// Whether the window that holds widget is exposed, or active, once the events settle.
inline bool exposed(QWidget* widget) {
    return settle([widget] {
        const QWindow* window = widget->window()->windowHandle();
        return window && window->isExposed();
    });
}
inline bool active(QWidget* widget) {
    return settle([widget] {
        const QWindow* window = widget->window()->windowHandle();
        return window && window->isActive();
    });
}

// Arranges for act to run on the modal dialog of class T as soon as the event loop that shows it starts
// (call this right before the code that runs the dialog): a posted call, which that loop delivers on its
// first round, with no timer. Whatever act leaves open is rejected, so a failed check never leaves a test
// waiting on a modal window. found tells whether the dialog was there.
template <typename T> void whenModal(std::function<void(T*)> act, bool* found = nullptr) {
    QMetaObject::invokeMethod(
        qApp,
        [act = std::move(act), found] {
            T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (found) *found = dialog != nullptr;
            if (dialog) act(dialog);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* open = qobject_cast<T*>(window); open && open->isVisible()) open->reject();
            }
        },
        Qt::QueuedConnection);
}

// Makes every write past a size fail, as a full disk would (works as root too). The process starts as a
// program started from a shell does, where a write past the limit raises SIGXFSZ, and is set up as the
// program sets up its own.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_DFL);
        setUpProcess();
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// What lies at path, the path itself not followed: "link to " and what the link leads to, "pipe", "socket",
// "character device", "file", "folder", "missing".
inline QString nodeKind(const QString& path) {
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if (lstat(name.constData(), &status) != 0) return QStringLiteral("missing");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link to ") + nodeKind(QFileInfo(path).symLinkTarget());
    if (S_ISFIFO(status.st_mode)) return QStringLiteral("pipe");
    if (S_ISSOCK(status.st_mode)) return QStringLiteral("socket");
    if (S_ISCHR(status.st_mode)) return QStringLiteral("character device");
    if (S_ISDIR(status.st_mode)) return QStringLiteral("folder");
    return S_ISREG(status.st_mode) ? QStringLiteral("file") : QStringLiteral("other");
}

// Makes at path what nodeKind calls kind: a pipe, a socket, a character device or a link to one of them (the
// node then lies beside the path, its name ending in ".target"). A device is /dev/null's twin made in folder
// when the process may make one (as root), so that a save that wrongly wrote over it could never replace the
// system's own; else it is /dev/null, which a process that may not make devices cannot replace either.
inline bool makeNode(const QString& path, const QString& kind) {
    const QByteArray name = QFile::encodeName(path);
    if (kind.startsWith(QStringLiteral("link to "))) {
        QString target = path + QStringLiteral(".target");
        if (kind.endsWith(QStringLiteral("character device"))) {
            if (mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                if (errno != EPERM) return false;
                target = QStringLiteral("/dev/null");
            }
        } else if (!makeNode(target, kind.mid(8))) {
            return false;
        }
        return symlink(QFile::encodeName(target).constData(), name.constData()) == 0;
    }
    if (kind == QStringLiteral("pipe")) return mkfifo(name.constData(), 0600) == 0;
    if (kind == QStringLiteral("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
        std::strcpy(address.sun_path, name.constData());
        const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(socketFd);
        return bound;
    }
    return false;
}

// Makes path a link to a file that nobody may write, root included: a kernel setting that can only be read.
inline bool linkToAReadOnlyFile(const QString& path) {
    return QFile::link(QStringLiteral("/proc/sys/kernel/osrelease"), path) && !QFileInfo(path).isWritable();
}

// Every name in folder, hidden ones and nodes too: a save must leave nothing behind beside its file.
inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The kinds of node that makeNode makes, as rows of a test's "kind" column.
inline void addNodeKinds() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("link to a pipe") << "link to pipe";
    QTest::newRow("socket") << "socket";
    QTest::newRow("link to a device") << "link to character device";
}

// Outside text as a message shows it: set apart as one isolated run.
inline QString apart(const QString& text) {
    return QChar(0x2068) + text + QChar(0x2069);
}

// People as "first|last|birthday" texts, so that a failed comparison shows them.
inline QStringList rows(const QList<Person>& people) {
    QStringList texts;
    for (const Person& p : people)
        texts << p.firstName + u'|' + p.lastName + u'|' + p.birthday;
    return texts;
}

// Pixels of a chart's plot area (above the day-number strip) in one of the three curve colours.
inline int curvePixels(const QImage& chart, const App& app) {
    const QList<QRgb> curves = {chart::curveColour(app, 23).rgb(), chart::curveColour(app, 28).rgb(),
                                chart::curveColour(app, 33).rgb()};
    int count = 0;
    for (int y = 0; y < chart.height() - 20; ++y)
        for (int x = 0; x < chart.width(); ++x)
            if (curves.contains(chart.pixel(x, y))) ++count;
    return count;
}

// The last column of an image holding a pixel other than its top-left one's colour; -1 when there is none.
inline int lastInkColumn(const QImage& image) {
    const QRgb blank = image.pixel(0, 0);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != blank) return x;
    return -1;
}

// True when image shows what alone shows, unmoved, up to alone's last inked column, and more ink after it:
// text drawn after alone's text did not take its place. The images are of one size and background.
inline bool drawnFirst(const QImage& image, const QImage& alone) {
    const int end = lastInkColumn(alone);
    if (end < 0 || image.size() != alone.size()) return false;
    const QRect before(0, 0, end + 1, image.height());
    return image.copy(before) == alone.copy(before) && lastInkColumn(image) > end + 1;
}

// Where the characters from .. from + count - 1 of a text lie when it is laid out on one line with font: the
// lowest and highest x of the cursor between them. Only the places inside are taken, since one where the
// direction changes has two; count is 2 or more.
struct Extent {
    qreal left = qInf();
    qreal right = -qInf();
};
inline Extent laidOut(const QString& text, const QFont& font, qsizetype from, qsizetype count) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Extent extent;
    for (qsizetype i = from + 1; i < from + count; ++i) {
        extent.left = std::min(extent.left, line.cursorToX(int(i)));
        extent.right = std::max(extent.right, line.cursorToX(int(i)));
    }
    return extent;
}

// Where the glyphs of the characters from .. from + count - 1 of a laid-out text are drawn: the lowest and
// highest x their advances cover. Unlike the cursor's places, a glyph's place is one even where the direction
// changes.
inline Extent drawnAt(const QTextLayout& layout, qsizetype from, qsizetype count) {
    Extent extent;
    for (const QGlyphRun& run : layout.glyphRuns(int(from), int(count))) {
        const QList<QPointF> places = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        for (qsizetype i = 0; i < places.size(); ++i) {
            extent.left = std::min(extent.left, places[i].x());
            extent.right = std::max(extent.right, places[i].x() + advances[i].x());
        }
    }
    return extent;
}

// True when, in text laid out with font, the full name first + blank + last in it reads first name, then last
// name, in the direction given: first name on the right for a right-to-left name.
inline bool namesInOrder(const QString& text, const QFont& font, const QString& first, const QString& last,
                         bool rightToLeft) {
    const qsizetype at = text.indexOf(first + u' ' + last);
    if (at < 0) return false;
    const Extent f = laidOut(text, font, at, first.size());
    const Extent l = laidOut(text, font, at + first.size() + 1, last.size());
    return rightToLeft ? f.left > l.right : f.right < l.left;
}

// A click of the left button as the window system delivers it, at a time of the test's choosing (in ms), so
// that Qt's own double-click detection sees two clicks as one double click or not. at is in the window.
inline void systemClick(QWindow* window, QPoint at, int time) {
    const QPointF global = window->mapToGlobal(at);
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        time);
    qt_handleMouseEvent(window, at, global, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {}, time + 20);
    QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, time + 1000); // QTest's clicks come later
    QCoreApplication::processEvents();
}

// A stand-in for the desktop's opener program (xdg-open): it notes each address it is given, then ends with
// status, or killed by signal n for a status of killedBy(n), as a shell tells it. A held one first waits
// until release(), as an opener that runs as long as the browser it started.
class StandInOpener {
public:
    static constexpr int killedBy(int signal) { return 128 + signal; }

    explicit StandInOpener(int status, bool held = false) {
        const QByteArray fifo = QFile::encodeName(dir_.filePath(QStringLiteral("release")));
        // Held open for writing here, the stand-in's read waits for release()'s line, and release() never
        // waits for a stand-in that did not start.
        if (held) {
            QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
            release_ = ::open(fifo.constData(), O_RDWR | O_CLOEXEC);
            QVERIFY(release_ >= 0);
        }
        const QByteArray end = status > killedBy(0)
                                   ? "kill -" + QByteArray::number(status - killedBy(0)) + " $$"
                                   : "exit " + QByteArray::number(status);
        const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                                  QFile::encodeName(dir_.filePath(QStringLiteral("addresses"))) + "'\n" +
                                  (held ? "read line < '" + fifo + "'\n" : QByteArray()) + end + '\n';
        QVERIFY(writeBytes(program(), script));
        QVERIFY(QFile::setPermissions(program(), QFile::ReadOwner | QFile::ExeOwner));
    }
    ~StandInOpener() {
        if (release_ >= 0) ::close(release_);
    }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    QString program() const { return dir_.filePath(QStringLiteral("xdg-open")); }
    QStringList addresses() const {
        QFile file(dir_.filePath(QStringLiteral("addresses")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Lets held stand-ins end, as many as openers: a line each. A line stays in the pipe while it is held
    // open here, for a stand-in that has not come to its read yet.
    void release(int openers = 1) const {
        const QByteArray lines(openers, '\n');
        QVERIFY(::write(release_, lines.constData(), size_t(lines.size())) == lines.size());
    }

private:
    QTemporaryDir dir_;
    int release_ = -1;
};

// The opener processes there are: each is a child of the application until it has ended.
inline QList<QProcess*> openers() {
    return qApp->findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly);
}

// Waits, without a clock, for every opener started to end, and runs what its end does; again for an opener
// started by what that does (a press while its message is up), a few rounds deep.
inline void finishOpeners() {
    for (int round = 0; round < 3; ++round) {
        for (QProcess* opener : openers())
            opener->waitForFinished(-1);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
